// Answering the grown-up gate on screen, through the same input path and hit test as a finger.
//
//   ASSERT_TRUE(test::gateShowing());
//   test::answerGate(runtime_);            // types the right answer, holds OK: the link opens
//   test::answerGateWrongly(runtime_);     // a wrong answer: the gate closes and stays shut
//   test::waitOutGate(runtime_);           // lets the time it stays shut pass
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "engine/core/runtime.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input.h"
#include "engine/ui/ui_driver.h"
#include "engine/ui/ui_layout.h"
#include "game/services/grown_up_gate.h"

namespace tw::test {

inline bool gateShowing() {
    return GrownUpGate::showing() != nullptr;
}

inline GrownUpGate& gate() {
    GrownUpGate* shown = GrownUpGate::showing();
    EXPECT_NE(shown, nullptr) << "no grown-up gate is showing";
    return *shown;
}

// The screen centre of the gate's object `name` ("gateKey7", "gateKeyOk", "gateClose").
inline Vec2 gateSpot(Runtime& runtime, const std::string& name) {
    const GameObject* object = runtime.find(name);
    const std::optional<ui::Rect> rect = object ? ui::screenRect(*object) : std::nullopt;
    EXPECT_TRUE(rect.has_value()) << name << " is not on screen";
    return rect ? rect->center() : Vec2{-1.0f, -1.0f};
}

// A quick tap on the gate's object `name`, and one more frame.
inline void tapGate(Runtime& runtime, const std::string& name) {
    ui::tap(runtime, gateSpot(runtime, name));
    runtime.run(1, 0.02f);
}

// Holds the gate's object `name` down with mouse button 0 for `seconds` of 0.02-s frames, then
// lifts it and runs one more frame.
inline void holdGate(Runtime& runtime, const std::string& name, float seconds) {
    const Vec2 spot = gateSpot(runtime, name);
    ScriptedInput& script = runtime.system<InputSystem>().scripted();
    const int down = runtime.time().frameCount() + 1;
    const int held = static_cast<int>(std::ceil(seconds / 0.02f));
    script.at(down).mouseDown(0, spot);
    script.at(down + held).mouseUp(0);
    runtime.run(held + 2, 0.02f);
}

// Types `digits` on the keypad, one tap a key, then holds OK as long as it asks.
inline void typeGate(Runtime& runtime, const std::string& digits) {
    for (char c : digits)
        tapGate(runtime, GrownUpGate::keyName(c - '0'));
    holdGate(runtime, GrownUpGate::keyName(GrownUpGate::kOk), GrownUpGate::kOkHoldSeconds + 0.1f);
}

// A grown-up who multiplies: the right answer, then OK held.
inline void answerGate(Runtime& runtime) {
    typeGate(runtime, std::to_string(gate().question().answer()));
}

// An answer one more than the right one, then OK held.
inline void answerGateWrongly(Runtime& runtime) {
    typeGate(runtime, std::to_string(gate().question().answer() + 1));
}

// Runs one-second frames until the gate would ask again after a wrong answer.
inline void waitOutGate(Runtime& runtime) {
    auto& memory = runtime.system<GrownUpQuestions>();
    while (memory.secondsShut() > 0.0)
        runtime.run(1, 1.0f);
}

}  // namespace tw::test

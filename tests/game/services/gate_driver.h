// Answering the grown-up gate on screen, through the same input path and hit test as a finger.
//
//   ASSERT_TRUE(test::gateShowing());
//   test::holdGateChoice(runtime_, test::gate().rightChoice(), 2.1f);   // opens the address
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

// The screen centre of the gate's object `name` ("gateChoice1", "gateClose").
inline Vec2 gateSpot(Runtime& runtime, const std::string& name) {
    const GameObject* object = runtime.find(name);
    const std::optional<ui::Rect> rect = object ? ui::screenRect(*object) : std::nullopt;
    EXPECT_TRUE(rect.has_value()) << name << " is not on screen";
    return rect ? rect->center() : Vec2{-1.0f, -1.0f};
}

// Presses choice `index` with mouse button 0, keeps it down for `seconds` of 0.02-s frames,
// then lifts it and runs two more frames.
inline void holdGateChoice(Runtime& runtime, int index, float seconds) {
    const Vec2 spot = gateSpot(runtime, "gateChoice" + std::to_string(index));
    ScriptedInput& script = runtime.system<InputSystem>().scripted();
    const int down = runtime.time().frameCount() + 1;
    const int held = static_cast<int>(std::ceil(seconds / 0.02f));
    script.at(down).mouseDown(0, spot);
    script.at(down + held).mouseUp(0);
    runtime.run(held + 2, 0.02f);
}

// A quick tap on the gate's object `name`.
inline void tapGate(Runtime& runtime, const std::string& name) {
    ui::tap(runtime, gateSpot(runtime, name));
    runtime.run(1, 0.02f);
}

// The first wrong choice.
inline int wrongGateChoice() {
    return gate().rightChoice() == 0 ? 1 : 0;
}

}  // namespace tw::test

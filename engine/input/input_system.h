// InputSystem: reads each frame's input from its source before update, so every component sees
// the same input for the whole frame. It runs on real time: input keeps working while the time
// scale is 0. Game code reads it through Input and VirtualInput; steps that run later in
// beforeUpdate (the interface, pointer events over objects) read this frame's presses.
//
//   auto& input = runtime().system<InputSystem>();
//   input.scripted().at(2).mouseDown(0, {640, 360});   // tests and headless runs
//   input.live().pushKey(Key::Escape, true);           // a window front end
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/system.h"
#include "engine/input/axis_settings.h"
#include "engine/input/input_source.h"
#include "engine/input/input_state.h"
#include "engine/input/virtual_registry.h"

namespace tw {

class Runtime;
class ScriptedInput;
class LiveInput;

class InputSystem final : public System {
public:
    explicit InputSystem(Runtime& runtime);
    ~InputSystem() override;

    // Replaces the source (nullptr: no input at all); what the old one held down is released
    // in the next frame. The system owns the source.
    void setSource(std::unique_ptr<InputSource> source);
    InputSource* source() const { return source_.get(); }
    // The scripted source; makes a new one the source when the source is of another kind.
    ScriptedInput& scripted();
    // The live source; makes a new one the source when the source is of another kind.
    LiveInput& live();

    // The named axes of the input settings (defaultAxes() at first); may be changed.
    std::vector<AxisDef>& axes() { return axes_; }
    // This frame's value of a named axis: of the axis settings, the source's value and the
    // virtual axis of that name, the one farthest from 0 (as the usual engines do for several
    // axes of one name). A name that none of them knows reads 0.
    float axis(std::string_view name) const;

    // This frame's input.
    const InputState& state() const { return state_; }
    // This frame's presses for the interface and for pointer events over objects: each touch
    // with its finger id, and the mouse's primary button as finger kMouseFingerId.
    const std::vector<Touch>& presses() const { return state_.presses(); }
    // The events the source handed over for this frame, in order (for recording a run).
    const std::vector<InputEvent>& frameEvents() const { return events_; }

    VirtualRegistry& virtuals() { return virtuals_; }
    const VirtualRegistry& virtuals() const { return virtuals_; }

    void beforeUpdate(float unscaledDeltaSeconds) override;

private:
    Runtime& runtime_;
    std::unique_ptr<InputSource> source_;
    std::vector<AxisDef> axes_;
    InputState state_;
    VirtualRegistry virtuals_;
    std::vector<InputEvent> events_;
};

}  // namespace tw

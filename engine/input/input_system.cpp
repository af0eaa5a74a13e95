/*
 * Pulls one frame of events from the current source into state_, then answers named axes from that
 * state and the virtual registry. beforeUpdate does the pulling; axis only reads, so its answer
 * depends on beforeUpdate having run. scripted and live return the source as a concrete type,
 * going through setSource when it has to be swapped.
 */
#include "engine/input/input_system.h"

#include <cmath>

#include "engine/core/runtime.h"
#include "engine/input/live_input.h"
#include "engine/input/scripted_input.h"

namespace tw {

InputSystem::InputSystem(Runtime& runtime) : runtime_(runtime), axes_(defaultAxes()) {}

InputSystem::~InputSystem() = default;

void InputSystem::setSource(std::unique_ptr<InputSource> source) {
    // The old source will never report the releases of what it holds down.
    if (source_) state_.releaseAll();
    // Destroys the old source, so references from earlier scripted() or live() calls end here.
    source_ = std::move(source);
}

ScriptedInput& InputSystem::scripted() {
    if (auto* s = dynamic_cast<ScriptedInput*>(source_.get())) return *s;
    auto made = std::make_unique<ScriptedInput>();
    ScriptedInput& ref = *made;
    setSource(std::move(made));
    return ref;
}

LiveInput& InputSystem::live() {
    if (auto* s = dynamic_cast<LiveInput*>(source_.get())) return *s;
    auto made = std::make_unique<LiveInput>();
    LiveInput& ref = *made;
    setSource(std::move(made));
    return ref;
}

void InputSystem::beforeUpdate(float /*unscaledDeltaSeconds*/) {
    state_.beginFrame();
    events_.clear();
    if (source_) {
        const Time& t = runtime_.time();
        source_->collect(InputFrame{t.frameCount(), t.realtimeExact()}, events_);
    }
    // Runs without a source too, since releases queued by setSource still have to be applied.
    state_.apply(events_);
}

float InputSystem::axis(std::string_view name) const {
    float best = 0.0f;
    auto consider = [&](float v) {
        // Strictly greater, so on a tie the earlier candidate stays: keys at 1 beat a virtual axis
        // at -1.
        if (std::fabs(v) > std::fabs(best)) best = v;
    };
    for (const AxisDef& def : axes_) {
        if (def.name != name) continue;
        float keys = 0.0f;
        for (Key k : def.positiveKeys) {
            if (state_.keyHeld(k)) {
                // One held key per side is enough: two positive keys still give 1, and one key
                // from each side gives 0.
                keys += 1.0f;
                break;
            }
        }
        for (Key k : def.negativeKeys) {
            if (state_.keyHeld(k)) {
                keys -= 1.0f;
                break;
            }
        }
        consider(keys);
        if (def.pointer != PointerAxis::None) {
            // The first touch when there is one: a touch that drives the mouse makes the mouse
            // jump to where it begins, which is no movement.
            const auto& touches = state_.touches();
            const Vec2 delta = touches.empty() ? state_.mouseDelta() : touches[0].deltaPosition;
            // Not clamped: a delta of 20 with a scale of 0.1 gives 2 and beats a held key's 1.
            consider((def.pointer == PointerAxis::X ? delta.x : delta.y) * def.pointerScale);
        }
    }
    if (const float* v = state_.axisValue(name)) consider(*v);
    consider(virtuals_.axis(name));
    return best;
}

}  // namespace tw

// TouchControl: spins a display object about the vertical axis while the player drags over
// it, with a fling that dies away after release. The object's own constant spin (a
// MoveAndRotate on the same object) is off while the player handles it and comes back 4
// seconds after the finger lifts, unless a new press came first. Hidden while it is handled
// (the weapon selection pages on under a finger), it hears no release: it lets go of the
// press there and then, and its own spin is on again when it shows. The object needs a
// collider (for pointer events) and the scene a main camera; without them the steps that need
// them do nothing.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace tw {

class TouchControl : public Behaviour {
public:
    // Seconds after a release before the object's own spin comes back.
    static constexpr float kAutoSpinReturnSeconds = 4.0f;

    // --- Configured by the scene.
    float rotationSpeed = 1.0f;  // degrees of turn per frame per unit of spin input
    float lerpSpeed = 1.0f;      // rate (per second) at which the fling dies away

    // Switches the object's own spin back on; reached by name as "EnableScript".
    void EnableScript();

    // This frame's spin input (x turns the object) and its smoothed value while dragging.
    Vec3 spinInput() const { return theSpeed; }
    Vec3 smoothedSpin() const { return avgSpeed; }
    bool dragging() const { return isDragging; }

    void onPointerDown() override;
    void onPointerHeld() override { isDragging = true; }
    void onPointerUp() override;
    void onDisable() override;
    void update() override;

    TW_NAMED_OPERATIONS(TouchControl, EnableScript)

private:
    void setAutoSpin(bool on);

    Vec3 theSpeed{0.0f};
    Vec3 avgSpeed{0.0f};
    bool isDragging = false;
    bool pressed_ = false;  // a press that began on the object has not been released
};

}  // namespace tw

// System: a service that the runtime calls at fixed points of the frame (physics, input,
// tweens, animators, rendering). A scene's systems live and die with the scene; the
// runtime's own systems last for the run. Every hook is optional.
#pragma once

namespace tw {

class System {
public:
    virtual ~System() = default;

    // Each fixed step, after the components' fixedUpdate: physics and its callbacks.
    virtual void fixedStep(float /*fixedDeltaSeconds*/) {}
    // Each frame, before update: input, and pointer events over objects.
    virtual void beforeUpdate(float /*unscaledDeltaSeconds*/) {}
    // Each frame, after update and before sequences: tweens, navigation agents.
    virtual void afterUpdate(float /*deltaSeconds*/) {}
    // Each frame, after delayed calls: animators (state behaviours, then the IK pass).
    virtual void animate(float /*deltaSeconds*/) {}
    // Each frame, after lateUpdate: cameras, sound and drawing.
    virtual void afterLateUpdate(float /*unscaledDeltaSeconds*/) {}
};

}  // namespace tw

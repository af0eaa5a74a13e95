// AnimatorSystem: the runtime's list of enabled animators, updated in the frame's animate step
// (after delayed calls, before lateUpdate): first every animator's states and behaviours, then
// every animator's IK pass. It lasts for the run, so animators on objects kept across scene
// loads go on playing. Animators join and leave it themselves when enabled and disabled.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/system.h"

namespace tw {

class Animator;
class Runtime;

class AnimatorSystem : public System {
public:
    explicit AnimatorSystem(Runtime& /*runtime*/) {}

    void add(Animator& animator);
    void remove(Animator& animator);
    // Animators that will update in the next frame.
    std::size_t size() const { return animators_.size() - holes_; }

    void animate(float deltaSeconds) override;

private:
    void compact();

    std::vector<Animator*> animators_;  // a left animator leaves a hole until the pass ends
    std::size_t holes_ = 0;
    int depth_ = 0;
};

}  // namespace tw

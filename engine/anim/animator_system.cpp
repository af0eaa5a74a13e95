#include "engine/anim/animator_system.h"

#include "engine/anim/animator.h"

namespace tw {

void AnimatorSystem::add(Animator& animator) {
    if (animator.systemIndex_ >= 0) return;
    animator.systemIndex_ = static_cast<int>(animators_.size());
    animators_.push_back(&animator);
}

void AnimatorSystem::remove(Animator& animator) {
    const int i = animator.systemIndex_;
    if (i < 0) return;
    animators_[static_cast<std::size_t>(i)] = nullptr;
    animator.systemIndex_ = -1;
    ++holes_;
    if (depth_ == 0) compact();
}

void AnimatorSystem::animate(float deltaSeconds) {
    // Indexed loops: a behaviour may enable or disable animators while they run.
    ++depth_;
    for (std::size_t i = 0; i < animators_.size(); ++i) {
        if (Animator* a = animators_[i]) a->updateStates(deltaSeconds);
    }
    for (std::size_t i = 0; i < animators_.size(); ++i) {
        if (Animator* a = animators_[i]) a->runIKPass();
    }
    if (--depth_ == 0 && holes_ > 0) compact();
}

void AnimatorSystem::compact() {
    std::size_t w = 0;
    for (Animator* a : animators_) {
        if (!a) continue;
        a->systemIndex_ = static_cast<int>(w);
        animators_[w++] = a;
    }
    animators_.resize(w);
    holes_ = 0;
}

}  // namespace tw

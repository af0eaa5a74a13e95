#include "engine/anim/animator_system.h"

#include "engine/anim/animator.h"

namespace tw {

namespace {

// Asks for two cache lines of an object from `offset` bytes on; a null pointer is fine.
inline void prefetch(const void* p, std::size_t offset = 0) {
    __builtin_prefetch(static_cast<const char*>(p) + offset);
    __builtin_prefetch(static_cast<const char*>(p) + offset + 64);
}

}  // namespace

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
    // Indexed loops: a behaviour may enable or disable animators while they run. Animators
    // lie apart in memory, so each loop asks for the ones a few places ahead early: the state
    // update reads the lines after the component's own, then the current state's behaviour.
    constexpr std::size_t kAhead = 4;
    ++depth_;
    for (std::size_t i = 0; i < animators_.size(); ++i) {
        if (i + kAhead < animators_.size()) prefetch(animators_[i + kAhead], 64);
        if (i + kAhead / 2 < animators_.size()) {
            if (const Animator* a = animators_[i + kAhead / 2])
                __builtin_prefetch(a->stateCalls_[0]);
        }
        if (Animator* a = animators_[i]) a->updateStates(deltaSeconds);
    }
    // The IK pass mostly finds nothing to do, so each step is short and asks further ahead:
    // the animator, then (once that has come) the flags of its object.
    constexpr std::size_t kFar = 16;
    for (std::size_t i = 0; i < animators_.size(); ++i) {
        if (i + kFar < animators_.size()) prefetch(animators_[i + kFar]);
        if (i + kFar / 2 < animators_.size() && animators_[i + kFar / 2])
            prefetch(&animators_[i + kFar / 2]->gameObject(), 63);
        if (Animator* a = animators_[i]; a && a->needsIKPass()) a->runIKPass();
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

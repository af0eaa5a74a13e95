/*
 * Turns animation states into movement: the animator's callbacks start, stop or speed up the
 * components on its own object. Two helpers make the changes, run() for moving and layDown() for
 * stopping. The running path repeats on every update, so it goes through kept(), which remembers
 * what it found; layDown() looks its components up each time.
 */
#include "game/characters/state_checkers.h"

#include "engine/anim/animator.h"
#include "engine/core/runtime.h"
#include "engine/nav/nav_mesh_agent.h"
#include "game/characters/enemy_ai.h"
#include "game/characters/run_ai.h"

namespace tw {

namespace {

constexpr float kRunSpeed = 2.0f;

bool inState(const Animator& animator, const char* name) {
    return animator.getCurrentAnimatorStateInfo(0).isName(name);
}

// The component of `self` that `ref` keeps, looked up only while it keeps none.
template <class T>
T* kept(Ref<T>& ref, const GameObject& self) {
    // Only a found component is remembered. While there is none, each call searches again, so one
    // added later is still picked up.
    if (T* found = ref.get()) return found;
    T* found = self.getComponent<T>();
    if (found) ref = *found;
    return found;
}

// Either pointer may be null and is then skipped; statechecker3 passes no brain, so it moves the
// agent and leaves enemyAI as it is.
void run(enemyAI* brain, NavMeshAgent* agent) {
    if (brain) brain->setEnabled(true);
    if (agent) {
        agent->setIsStopped(false);
        agent->setSpeed(kRunSpeed);
    }
}

// Stops the agent without disabling it or changing its speed, so run() can undo this by clearing
// the stop flag.
void layDown(Animator& animator) {
    GameObject& self = animator.gameObject();
    if (auto* brain = self.getComponent<enemyAI>()) brain->setEnabled(false);
    if (auto* agent = self.getComponent<NavMeshAgent>()) agent->setIsStopped(true);
}

}  // namespace

void statechecker::onStateEnter(Animator& animator, const AnimatorStateInfo& /*state*/,
                                int /*layer*/) {
    GameObject& self = animator.gameObject();
    if (auto* agent = self.getComponent<NavMeshAgent>()) agent->setEnabled(true);
    if (auto* follower = self.getComponent<runAI>()) follower->setEnabled(true);
}

void statechecker2::onStateEnter(Animator& animator, const AnimatorStateInfo& /*state*/,
                                 int /*layer*/) {
    if (inState(animator, "layDown")) layDown(animator);
    if (inState(animator, "run")) runNow(animator);
    if (inState(animator, "layDown1")) layDown(animator);
}

void statechecker2::onStateUpdate(Animator& animator, const AnimatorStateInfo& /*state*/,
                                  int /*layer*/) {
    // Repeated on each update, so a stop, another speed or a disabled enemyAI set from elsewhere
    // lasts only until the next update in "run".
    if (inState(animator, "run")) runNow(animator);
}

void statechecker2::runNow(Animator& animator) {
    const GameObject& self = animator.gameObject();
    run(kept(brain_, self), kept(agent_, self));
}

void statechecker3::onStateUpdate(Animator& animator, const AnimatorStateInfo& /*state*/,
                                  int /*layer*/) {
    if (inState(animator, "run")) run(nullptr, kept(agent_, animator.gameObject()));
}

void stateMachineBehavior::onStateMachineEnter(Animator& animator, int /*stateMachinePathHash*/) {
    // The upper bound is not drawn: 5 variants give 0 to 4.
    animator.setInteger("idle", random().range(0, kIdleVariants));
}

}  // namespace tw

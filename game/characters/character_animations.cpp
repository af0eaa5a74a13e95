/*
 * Builds two animation state machines, one for soldiers and one for people, each inside a lambda
 * that initialises a function-local static. The first call does the building and later calls
 * return the same shared, read-only controller. Parameters are declared first, then states, then
 * the transitions that refer to both. Where the conditions of several transitions from one state
 * overlap, the more specific or more urgent one is added first, so keep that order when adding
 * more.
 */
#include "game/characters/character_animations.h"

#include "engine/anim/animator_controller_builder.h"
#include "game/characters/state_checkers.h"

namespace tw {

std::shared_ptr<const AnimatorController> soldierAnimations() {
    static const std::shared_ptr<const AnimatorController> made = [] {
        AnimatorControllerBuilder b;
        b.addTrigger("hit");
        b.addTrigger("death");
        for (const char* flag : {"run", "walk", "shoot", "idle", "attack"})
            b.addBool(flag);
        b.addFloat("speed");
        AnimatorNode idle = b.addState({.name = "idle", .length = 2.0f, .loop = true});
        AnimatorNode run = b.addState({.name = "run", .length = 0.8f, .loop = true});
        AnimatorNode walk = b.addState({.name = "walk", .length = 1.0f, .loop = true});
        AnimatorNode shoot = b.addState({.name = "shoot", .length = 0.5f, .loop = true});
        AnimatorNode attack = b.addState({.name = "attack", .length = 0.6f, .loop = true});
        AnimatorNode hit = b.addState({.name = "hit", .length = 0.4f});
        AnimatorNode dead = b.addState({.name = "death", .length = 1.5f});
        b.addTransition(AnimatorNode::anyState(), dead).whenTrigger("death");
        b.addTransition(AnimatorNode::anyState(), hit).whenTrigger("hit");
        // Has no condition besides time. A soldier hit during a chase passes through idle and runs
        // again, because "run" is still set.
        b.addTransition(hit, idle).exitTime(1.0f);
        // The lunge comes before the others: the kill sequence sets it over whatever plays.
        for (AnimatorNode from : {idle, run, walk, shoot})
            b.addTransition(from, attack).whenBool("attack", true);
        b.addTransition(attack, idle).whenBool("attack", false);
        // "run" plays exactly while the brain chases: its hook starts the agent and enemyAI.
        for (AnimatorNode from : {idle, walk, shoot})
            b.addTransition(from, run).whenBool("run", true);
        // Three ways out once "run" is cleared: at 1 m/s the soldier walks, at 0.1 m/s with
        // "shoot" set it fires, and otherwise it stands. The test uses kStandBelow, not kStepFrom,
        // because a soldier already moving at 0.2 m/s should keep stepping.
        b.addTransition(run, walk)
            .whenBool("run", false)
            .whenFloat("speed", AnimatorCompare::Greater, kStandBelow);
        b.addTransition(run, shoot).whenBool("run", false).whenBool("shoot", true);
        // Its condition also holds whenever the two above do, so it comes last as the fallback.
        b.addTransition(run, idle).whenBool("run", false);
        // Otherwise moving wins: a soldier that walks up while it fires steps as it comes.
        for (AnimatorNode from : {idle, shoot})
            b.addTransition(from, walk).whenFloat("speed", AnimatorCompare::Greater, kStepFrom);
        b.addTransition(idle, shoot).whenBool("shoot", true);
        b.addTransition(shoot, idle).whenBool("shoot", false);
        // Needs the low speed as well as the flag. With the flag alone, a soldier firing on the
        // move would switch back and forth, since shoot gives way to walk above kStepFrom. Between
        // 0.15 and 0.3 m/s neither transition applies and the current state stays.
        b.addTransition(walk, shoot)
            .whenBool("shoot", true)
            .whenFloat("speed", AnimatorCompare::Less, kStandBelow);
        // Overlaps the transition above for a soldier that halts while firing; that one comes
        // first, so it goes straight to shoot.
        b.addTransition(walk, idle).whenFloat("speed", AnimatorCompare::Less, kStandBelow);
        // The brain walks again when the soldier runs: the agent and enemyAI follow "run".
        b.addBehaviour<statechecker2>(run);
        return b.build();
    }();
    return made;
}

std::shared_ptr<const AnimatorController> personAnimations() {
    static const std::shared_ptr<const AnimatorController> made = [] {
        AnimatorControllerBuilder b;
        b.addTrigger("death");
        b.addFloat("speed");
        AnimatorNode idle = b.addState({.name = "idle", .length = 2.0f, .loop = true});
        AnimatorNode walk = b.addState({.name = "walk", .length = 1.0f, .loop = true});
        AnimatorNode run = b.addState({.name = "run", .length = 0.7f, .loop = true});
        AnimatorNode dead = b.addState({.name = "death", .length = 1.5f});
        b.addTransition(AnimatorNode::anyState(), dead).whenTrigger("death");
        // At 3 m/s this condition and the next both hold; with run first, a fast start skips the
        // walk.
        b.addTransition(idle, run).whenFloat("speed", AnimatorCompare::Greater, kRunFrom);
        b.addTransition(idle, walk).whenFloat("speed", AnimatorCompare::Greater, kStepFrom);
        b.addTransition(walk, run).whenFloat("speed", AnimatorCompare::Greater, kRunFrom);
        b.addTransition(walk, idle).whenFloat("speed", AnimatorCompare::Less, kStandBelow);
        // Below 0.15 m/s the speed is also below kWalkBelow, so this comes before the change to
        // walk and a sudden stop leads directly to standing.
        b.addTransition(run, idle).whenFloat("speed", AnimatorCompare::Less, kStandBelow);
        // The gap up to kRunFrom steadies the gait: at 2.2 m/s a walker keeps walking and a runner
        // keeps running.
        b.addTransition(run, walk).whenFloat("speed", AnimatorCompare::Less, kWalkBelow);
        return b.build();
    }();
    return made;
}

}  // namespace tw

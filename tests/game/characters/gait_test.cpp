// A character's figure shows what the character does: GaitAnimation measures how fast it
// really goes over the ground, and the people's and the soldiers' controllers stand, walk or
// run by that (the soldiers' with their brain's flags), the feet keeping pace with the ground.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/animator.h"
#include "game/characters/character_animations.h"
#include "game/characters/gait_animation.h"
#include "kits/motion/move_and_rotate.h"
#include "tests/support/runtime_fixture.h"

namespace tw::test {
namespace {

class GaitTest : public RuntimeTest {
protected:
    // A character playing `controller` at `at`, pushed along +z at `speed` m/s.
    GameObject& character(const std::shared_ptr<const AnimatorController>& controller, Vec3 at,
                          float speed = 0.0f) {
        GameObject& g = scene().create({.name = "character", .localPosition = at});
        g.addComponent<Animator>(controller);
        g.addComponent<GaitAnimation>().runCycleSpeed = 3.2f;
        g.addComponent<MoveAndRotate>().moveUnitsPerSecond = {0, 0, speed};
        return g;
    }
    static void push(GameObject& g, float speed) {
        g.getComponent<MoveAndRotate>()->moveUnitsPerSecond = {0, 0, speed};
    }
    static Animator& animator(GameObject& g) { return *g.getComponent<Animator>(); }
    static std::string state(GameObject& g) {
        return std::string(animator(g).getCurrentAnimatorStateInfo(0).name);
    }
};

TEST_F(GaitTest, APersonStandsWalksAndRunsAsFastAsItGoes) {
    GameObject& person = character(personAnimations(), {0, 0, 0});
    const struct {
        float speed;  // m/s along the ground
        const char* state;
        float playback;  // the animator's speed: one stride a cycle of the state
    } cases[] = {
        {0.0f, "idle", 1.0f}, {1.0f, "walk", 1.0f / 1.5f}, {1.5f, "walk", 1.0f},
        {3.2f, "run", 1.0f},  {4.0f, "run", 1.25f},        {1.2f, "walk", 0.8f},
        {0.0f, "idle", 1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.speed);
        push(person, c.speed);
        seconds(1.0f);
        EXPECT_EQ(state(person), c.state);
        EXPECT_NEAR(person.getComponent<GaitAnimation>()->groundSpeed(), c.speed, 0.01f);
        EXPECT_NEAR(animator(person).getFloat("speed"), c.speed, 0.01f);
        EXPECT_NEAR(animator(person).speed(), c.playback, 0.01f);
    }
}

TEST_F(GaitTest, APersonPutSomewhereElseDoesNotRunThere) {
    GameObject& person = character(personAnimations(), {0, 0, 0});
    seconds(0.5f);
    person.transform().setPosition({20, 0, 20});  // a warp, a respawn
    seconds(0.5f);
    EXPECT_EQ(state(person), "idle");
    EXPECT_NEAR(person.getComponent<GaitAnimation>()->groundSpeed(), 0.0f, 1e-4f);
}

TEST_F(GaitTest, TheDeathOfAPersonPlaysWhateverItWasDoing) {
    for (float speed : {0.0f, 1.5f, 3.2f}) {
        SCOPED_TRACE(speed);
        GameObject& person = character(personAnimations(), {speed * 10, 0, 0}, speed);
        seconds(1.0f);
        animator(person).setTrigger("death");
        push(person, 0.0f);
        seconds(2.0f);
        EXPECT_EQ(state(person), "death");
    }
}

TEST_F(GaitTest, ASoldierRunsWhileItsBrainChasesAndOtherwiseStepsWheneverItMoves) {
    const struct {
        const char* what;
        const char* flag;  // the brain's flag, or none
        float speed;
        const char* state;
    } cases[] = {
        {"nothing asked, standing", nullptr, 0.0f, "idle"},
        {"nothing asked, sent after someone (the knifeman)", nullptr, 2.0f, "walk"},
        {"approaching", "walk", 1.5f, "walk"},
        {"approaching, held where it was hit", "walk", 0.0f, "idle"},
        {"firing, standing", "shoot", 0.0f, "shoot"},
        {"firing while it walks up", "shoot", 1.5f, "walk"},
        {"chasing", "run", 3.0f, "run"},
        {"chasing, still getting going", "run", 0.0f, "run"},
    };
    std::vector<GameObject*> soldiers;
    for (const auto& c : cases) {
        GameObject& s = character(soldierAnimations(), {3.0f * soldiers.size(), 0, 0}, c.speed);
        if (c.flag) animator(s).setBool(c.flag, true);
        soldiers.push_back(&s);
    }
    seconds(1.0f);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        EXPECT_EQ(state(*soldiers[i]), cases[i].state);
    }

    // The brain stops chasing: the soldier walks on as it slows, then stands.
    GameObject& chaser = *soldiers.back();
    push(chaser, 3.0f);
    seconds(0.5f);
    animator(chaser).setBool("run", false);
    push(chaser, 1.0f);
    frames(2);
    EXPECT_EQ(state(chaser), "walk");
    push(chaser, 0.0f);
    seconds(1.0f);
    EXPECT_EQ(state(chaser), "idle");
}

}  // namespace
}  // namespace tw::test

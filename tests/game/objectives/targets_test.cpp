// The protected person, the removal of bodies and the armed tag hints.
#include <gtest/gtest.h>

#include "game/objectives/destroy_self.h"
#include "game/objectives/tag_scrript.h"
#include "game/objectives/target_handler.h"
#include "tests/game/objectives/objectives_fixture.h"

namespace tw::test {
namespace {

// Checks a person who dies at a knife's touch, a corpse removed after a wait, and hints that grow
// and shrink once. Objects are built by the `extras` callback when a mission loads, so the last
// two tests set it before loading one. The person's tests then move objects onto the person with
// reach and read the animator, the loss flag and the popup.
class ProtectedPersonTest : public ObjectivesTest {
protected:
    ProtectedPersonTest() {
        extras = [this](Scene& s) {
            AnimatorControllerBuilder b;
            b.addTrigger("death");
            b.addState({.name = "stand", .loop = true});
            AnimatorNode dead = b.addState({.name = "dead"});
            // No transition leaves "dead", so dead() stays true once the trigger has fired.
            b.addTransition(AnimatorNode::anyState(), dead).whenTrigger("death");
            GameObject& p = box(s, "guest", {0, 0, 0}, {1, 2, 1}, "Untagged", true);
            person = p.addComponent<Animator>(b.build());
            p.addComponent<targetHandler>();
            // The three movers wait at separate spots clear of the person, so each touches only
            // when reach moves it.
            knife = mover(s, "knife", {0, 0, -20}, "knife");
            secondKnife = mover(s, "knife2", {0, 0, -30}, "knife");
            intruder = mover(s, "intruder", {0, 0, -40}, "Player");
        };
    }
    // What is moved here stays on the person, so a later call adds a new contact beside the
    // earlier ones.
    void reach(const Ref<GameObject>& what) {
        what->transform().setPosition({0, 0, 0});
        frames(2);
    }
    bool dead() const { return person->getCurrentAnimatorStateInfo(0).isName("dead"); }

    Ref<Animator> person;
    Ref<GameObject> knife, secondKnife, intruder;
};

TEST_F(ProtectedPersonTest, AKnifeKillsThePersonAndLosesTheMissionAtOnce) {
    startMission(7);
    reach(intruder);
    EXPECT_FALSE(dead());
    EXPECT_FALSE(ctl().gameOver);
    reach(knife);
    EXPECT_TRUE(dead());
    EXPECT_TRUE(ctl().gameOver);
    // Only the two frames of reach have passed, so this loss shows its popup without the delay of
    // several seconds that others have.
    EXPECT_TRUE(gameOverShown());
}

TEST_F(ProtectedPersonTest, ASecondKnifeRunsNoSecondGameOver) {
    startMission(7);
    reach(knife);
    ASSERT_TRUE(gameOverShown());
    // The popup closed (as by a button): a second knife must not bring it back.
    m.popUps[gameControler::kGameOverPopup]->setActive(false);
    reach(secondKnife);
    EXPECT_FALSE(gameOverShown());
}

TEST_F(ProtectedPersonTest, AfterTheWinAKnifeChangesNothing) {
    startMission(7);
    ctl().gameWin = true;
    reach(knife);
    EXPECT_FALSE(dead());
    EXPECT_FALSE(ctl().gameOver);
    EXPECT_FALSE(gameOverShown());
}

TEST_F(ObjectivesTest, ABodyGoesItsWaitAfterItsRemovalIsSwitchedOn) {
    Ref<destroySelf> body;
    extras = [&](Scene& s) {
        GameObject& corpse = make(s, "corpse");
        make(s, "helmet", Vec3(0.0f), "Untagged", &corpse);
        body = corpse.addComponent<destroySelf>();
        body->waitingTimeToHide = 3.0f;
        body->setEnabled(false);
    };
    startMission(1);
    // Longer than the 3 s wait: if the time counted while switched off, the body would already be
    // gone.
    seconds(5.0f);
    ASSERT_TRUE(body);  // switched off, it waits for ever
    body->setEnabled(true);
    seconds(2.9f);
    EXPECT_TRUE(body);
    seconds(0.2f);
    // The reference turns false once its object is destroyed, and the helmet, a child, must go
    // with it.
    EXPECT_FALSE(body);
    EXPECT_EQ(runtime_.find("helmet"), nullptr);
}

TEST_F(ObjectivesTest, TagHintsGrowAndShrinkOncePerRunWhenPlayBeginsOnTheFirstLevel) {
    extras = [this](Scene& s) {
        // Scaled to zero, the hints start out invisible, so any growth can be measured from there.
        for (int i = 1; i <= 8; ++i)
            make(s, "tag" + std::to_string(i)).transform().setLocalScale(Vec3(0.0f));
        make(s, "hints").addComponent<tagScrript>();
    };
    const auto scaleOf = [this](int i) {
        return runtime_.find("tag" + std::to_string(i))->transform().localScale();
    };
    loadMission(1);
    seconds(2.0f);
    expectNear(scaleOf(1), Vec3(0.0f));  // the story shows: not yet
    EXPECT_FALSE(gm().showtag);

    ctl().hidegamestory();  // play begins: the controller asks for them
    EXPECT_TRUE(gm().showtag);
    seconds(1.6f);
    for (int i = 1; i <= 8; ++i)
        expectNear(scaleOf(i), Vec3(1.0f));
    EXPECT_FALSE(gm().firsttimetag);
    // By now 6.7 s of play have passed, and the hints have grown and shrunk again.
    seconds(5.1f);
    for (int i = 1; i <= 8; ++i)
        expectNear(scaleOf(i), Vec3(0.0f));
    seconds(3.0f);
    expectNear(scaleOf(1), Vec3(0.0f));  // once per run
}

}  // namespace
}  // namespace tw::test

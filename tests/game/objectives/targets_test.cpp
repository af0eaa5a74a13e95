// The protected person, threat levels, the removal of bodies and the armed tag hints.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "game/objectives/billboard_bar.h"
#include "game/objectives/destroy_self.h"
#include "game/objectives/player_health_bar.h"
#include "game/objectives/tag_scrript.h"
#include "game/objectives/target_handler.h"
#include "game/objectives/threat_bar_handler.h"
#include "kits/shooter/health.h"
#include "kits/weapons/damage_receiver.h"
#include "objectives_fixture.h"

namespace tw::test {
namespace {

class ProtectedPersonTest : public ObjectivesTest {
protected:
    ProtectedPersonTest() {
        extras = [this](Scene& s) {
            AnimatorControllerBuilder b;
            b.addTrigger("death");
            b.addState({.name = "stand", .loop = true});
            AnimatorNode dead = b.addState({.name = "dead"});
            b.addTransition(AnimatorNode::anyState(), dead).whenTrigger("death");
            GameObject& p = box(s, "guest", {0, 0, 0}, {1, 2, 1}, "Untagged", true);
            person = p.addComponent<Animator>(b.build());
            p.addComponent<targetHandler>();
            knife = mover(s, "knife", {0, 0, -20}, "knife");
            secondKnife = mover(s, "knife2", {0, 0, -30}, "knife");
            intruder = mover(s, "intruder", {0, 0, -40}, "Player");
        };
    }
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

TEST_F(ObjectivesTest, ThreatLevelsClimbToTheirBoundsAndTheHighOnesNeverCalm) {
    std::vector<Ref<threatBarHandler>> people;
    extras = [&](Scene& s) {
        for (const char* tag : {"bomber", "killer", "run", "Untagged", "Untagged", "Untagged"})
            people.emplace_back(make(s, std::string("person-") + tag, Vec3(0.0f), tag)
                                    .addComponent<threatBarHandler>());
    };
    startMission(7);
    std::vector<float> highest(people.size(), 0.0f);
    for (int i = 0; i < 60 * 50; ++i) {  // a minute
        frames(1);
        for (std::size_t k = 0; k < people.size(); ++k)
            highest[k] = std::max(highest[k], people[k]->threat);
    }
    for (std::size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(people[k]->gameObject().tag());
        EXPECT_GE(people[k]->level(), 0.7f);
        EXPECT_LE(people[k]->level(), 0.9f);
        EXPECT_FALSE(people[k]->calming());
        EXPECT_NEAR(people[k]->threat, people[k]->level(), threatBarHandler::kStep * 1.5f);
    }
    // Ordinary people climb too, to their own low level, a step a frame.
    for (std::size_t k = 3; k < people.size(); ++k) {
        EXPECT_LE(people[k]->level(), gm().threatBarLimit);
        EXPECT_LE(highest[k], gm().threatBarLimit + threatBarHandler::kStep * 1.5f);
        EXPECT_NEAR(highest[k], people[k]->level(), threatBarHandler::kStep * 1.5f);
    }
}

TEST_F(ObjectivesTest, AnOrdinaryPersonsThreatClimbsAStepAFrame) {
    Ref<threatBarHandler> person;
    extras = [&](Scene& s) { person = make(s, "person").addComponent<threatBarHandler>(); };
    gm().threatBarLimit = 1.0f;
    for (int attempt = 0; attempt < 20 && (!person || person->level() < 0.2f); ++attempt)
        startMission(7);  // a level high enough to watch the climb for a while
    gm().threatBarLimit = 0.4f;
    ASSERT_GE(person->level(), 0.2f);
    const float before = person->threat;
    frames(100);
    EXPECT_NEAR(person->threat - before, 100 * threatBarHandler::kStep, 2 * threatBarHandler::kStep);
}

TEST_F(ObjectivesTest, AnOrdinaryPersonCalmsDownToNothingAndClimbsAgain) {
    Ref<threatBarHandler> person;
    extras = [&](Scene& s) { person = make(s, "person").addComponent<threatBarHandler>(); };
    startMission(7);
    bool calmed = false, climbedAgain = false;
    for (int i = 0; i < 50 * 60 * 10 && !climbedAgain; ++i) {  // ten minutes at most
        frames(1);
        if (person->calming() && person->threat <= 0.0f) calmed = true;
        if (calmed && !person->calming()) climbedAgain = true;
    }
    EXPECT_TRUE(calmed);
    EXPECT_TRUE(climbedAgain);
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
    seconds(5.0f);
    ASSERT_TRUE(body);  // switched off, it waits for ever
    body->setEnabled(true);
    seconds(2.9f);
    EXPECT_TRUE(body);
    seconds(0.2f);
    EXPECT_FALSE(body);
    EXPECT_EQ(runtime_.find("helmet"), nullptr);
}

TEST_F(ObjectivesTest, TagHintsGrowAndShrinkOncePerRunWhenPlayBeginsOnTheFirstLevel) {
    extras = [this](Scene& s) {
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
    seconds(5.1f);
    for (int i = 1; i <= 8; ++i)
        expectNear(scaleOf(i), Vec3(0.0f));
    seconds(3.0f);
    expectNear(scaleOf(1), Vec3(0.0f));  // once per run
}

class HealthBarTest : public ObjectivesTest {
protected:
    HealthBarTest() {
        extras = [this](Scene& s) {
            auto& health = m.gunner->addComponent<CharacterHealth>();
            health.maximum = 80.0f;
            m.ship->addComponent<DamageReceiver>();
            m.gun->addComponent<DamageReceiver>();
            GameObject& barObject = make(s, "healthBar");
            bar = barObject.addComponent<ui::Image>();
            bar->setFillAmount(0.5f);
            barObject.addComponent<PlayerHealthBar>();
        };
    }
    Ref<ui::Image> bar;
};

TEST_F(HealthBarTest, TheBarShowsTheHealthOfTheLevelsControlMode) {
    struct Case {
        int level;
        int gunnerHealth, shipPoints, gunPoints;
        float fill;
    };
    const Case cases[] = {
        {1, 60, 100, 100, 0.75f},  // on foot: 60 of 80
        {2, 80, 35, 100, 0.35f},   // driving: the ship's 35 of 100
        {3, 80, 100, 64, 0.64f},   // first person: the gun position's points
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        startMission(c.level);
        m.gunner->getComponent<CharacterHealth>()->setCurrent(static_cast<float>(c.gunnerHealth));
        m.ship->getComponent<DamageReceiver>()->hitPoints = c.shipPoints;
        m.gun->getComponent<DamageReceiver>()->hitPoints = c.gunPoints;
        frames(1);
        EXPECT_FLOAT_EQ(bar->fillAmount(), c.fill);
    }
}

TEST_F(ObjectivesTest, WithoutAControlModeTheHealthBarKeepsItsFill) {
    Ref<ui::Image> bar;
    runtime_.sceneList().add("no mission", [&](Scene& s) {
        GameObject& g = make(s, "healthBar");
        bar = g.addComponent<ui::Image>();
        bar->setFillAmount(0.4f);
        g.addComponent<PlayerHealthBar>();
    });
    runtime_.loadScene(2);
    frames(3);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.4f);
}

TEST_F(ObjectivesTest, ABillboardBarFacesTheCameraWhileItOrbits) {
    Ref<Camera> camera;
    Ref<GameObject> barObject;
    extras = [&](Scene& s) {
        camera = make(s, "view", {0, 5, -10}).addComponent<Camera>();
        barObject = make(s, "enemyBar", {0, 2, 0});
        barObject->addComponent<BillboardBar>().m_Camera = camera;
    };
    startMission(1);
    for (int step = 0; step < 8; ++step) {
        camera->transform().rotateAround({0, 0, 0}, {0, 1, 0}, 45.0f);
        camera->transform().lookAt(Vec3(0, 2, 0));
        frames(1);
        EXPECT_LT(angleBetween(barObject->transform().rotation(), camera->transform().rotation()),
                  0.1f)
            << "at step " << step;
    }
}

}  // namespace
}  // namespace tw::test

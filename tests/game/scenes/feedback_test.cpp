// The answers of play in the mission scene, drawn as a child sees them: a hurt player sees red
// at the screen's edge and hears it in every mode, the counters at the top swell when their
// number changes, a won mission throws confetti, and every enemy of every level flashes when
// hit and goes with a burst or a puff. A renderer that records (rather than shows nothing)
// stands in for the window, as these answers are only for the eye.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/render/particle_system.h"
#include "engine/render/recording_renderer.h"
#include "engine/render/render_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/feedback/counter_pulse.h"
#include "game/feedback/hurt_flash.h"
#include "game/feedback/win_confetti.h"
#include "kits/fx/hit_flash.h"
#include "kits/shooter/health.h"
#include "kits/weapons/damage_receiver.h"
#include "kits/weapons/hit_points.h"
#include "tests/game/scenes/scenes_fixture.h"

namespace tw::test {
namespace {

class FeedbackTest : public ScenesTest {
protected:
    FeedbackTest() {
        runtime_.system<RenderSystem>().setRenderer(std::make_unique<RecordingRenderer>());
    }
    // The player's damage receiver of the boat (level 2 and such) or the gun (level 3).
    HitPoints* playerReceiver() {
        for (DamageReceiver* r : runtime_.findObjectsOfType<DamageReceiver>())
            if (r->gameObject().tag() == "Player") return r;
        return nullptr;
    }
    void killEnemy() {
        for (HitPoints* r : runtime_.findObjectsOfType<HitPoints>()) {
            if (r->gameObject().tag() == "Enemy" && r->alive()) {
                r->applyDamage(100000);
                return;
            }
        }
        FAIL() << "no enemy left to shoot";
    }
};

TEST_F(FeedbackTest, AHurtPlayerSeesRedAtTheScreensEdgeAndHearsItInEveryMode) {
    for (int level : {1, 2, 3}) {
        SCOPED_TRACE("level " + std::to_string(level));
        startMission(level);
        beginPlay();
        frames(2);
        GameObject* edge = runtime_.find("hurtFlash");
        ASSERT_TRUE(edge);
        auto* flash = edge->getComponent<HurtFlash>();
        const auto* image = edge->getComponent<ui::Image>();
        ASSERT_TRUE(flash && image && flash->sound);
        EXPECT_FALSE(image->enabled()) << "nothing shows before a hit";
        if (level == 1) {
            auto* health = runtime_.findObjectOfType<CharacterHealth>();
            ASSERT_TRUE(health);
            health->damage(5.0f);
        } else {
            HitPoints* receiver = playerReceiver();
            ASSERT_TRUE(receiver);
            receiver->applyDamage(5);
        }
        frames(1);
        EXPECT_EQ(flash->hurts(), 1);
        EXPECT_TRUE(image->enabled());
        EXPECT_GT(image->color.a, 0.5f) << "red at the edges as the hit lands";
        EXPECT_TRUE(flash->sound->isPlaying()) << "and heard";
        seconds(1.0f);
        EXPECT_FALSE(image->enabled()) << "gone again after half a second";
    }
}

TEST_F(FeedbackTest, ACounterSwellsWhenItsNumberChanges) {
    startMission(2);
    beginPlay();
    seconds(0.5f);
    GameObject* left = runtime_.find("boatsLeft");
    ASSERT_TRUE(left);
    auto* pulse = left->getComponent<CounterPulse>();
    ASSERT_TRUE(pulse);
    EXPECT_EQ(pulse->pulses(), 0) << "the first number is no change";
    const std::string before = left->getComponent<ui::Text>()->text;
    killEnemy();
    frames(2);
    EXPECT_NE(left->getComponent<ui::Text>()->text, before);
    EXPECT_EQ(pulse->pulses(), 1);
    EXPECT_GT(left->transform().localScale().x, 1.1f) << "swollen";
    seconds(1.0f);
    EXPECT_FLOAT_EQ(left->transform().localScale().x, 1.0f) << "and back";
}

TEST_F(FeedbackTest, AWonMissionThrowsConfetti) {
    startMission(3);
    beginPlay();
    seconds(0.5f);
    auto* confetti = runtime_.findObjectOfType<WinConfetti>();
    ASSERT_TRUE(confetti);
    ASSERT_TRUE(runUntil(
        [&] {
            if (!controller()->gameWin) killEnemy();
            return controller()->gameWin;
        },
        5.0f));
    seconds(1.5f);
    EXPECT_EQ(confetti->thrown(), confetti->bursts);
    ParticleSystem* particles = ParticleSystem::forDrawing();
    ASSERT_TRUE(particles);
    EXPECT_GT(particles->liveCount(), 0) << "in the air";
}

// Every enemy that can be shot on every level shows the hit in white and goes in a burst (a
// vehicle: its death effect) or a puff (a soldier: its death handling). The mission scene
// holds all eight levels' content, the other levels' put away.
TEST_F(FeedbackTest, EveryEnemyOfEveryLevelFlashesWhenHitAndGoesWithABurst) {
    startMission(1);
    int vehicles = 0;
    int soldiers = 0;
    for (HitPoints* r : runtime_.findObjectsOfType<HitPoints>(true)) {
        if (r->gameObject().tag() != "Enemy") continue;
        ++vehicles;
        SCOPED_TRACE(r->gameObject().name());
        EXPECT_TRUE(r->deathEffect) << "no burst";
        EXPECT_TRUE(r->getComponent<fx::HitFlash>()) << "no flash";
    }
    for (Health* h : runtime_.findObjectsOfType<Health>(true)) {
        if (h->gameObject().tag() != "Enemy") continue;
        ++soldiers;
        SCOPED_TRACE(h->gameObject().name());
        EXPECT_TRUE(h->onDeath) << "no puff";
        EXPECT_TRUE(h->getComponent<fx::HitFlash>()) << "no flash";
    }
    EXPECT_GT(vehicles, 10);
    EXPECT_GT(soldiers, 10);
}

}  // namespace
}  // namespace tw::test

// The figures of the people and the troops on foot show what they do: on the harbour the
// person to protect and the bystanders stand, the prisoners walk their yard, the runaway runs
// and the knifeman walks after his victim; and while a mission is played no figure glides
// along in a standing pose or steps on the spot for more than a moment.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "game/characters/gait_animation.h"
#include "kits/shooter/health.h"
#include "scenes_fixture.h"

namespace tw::test {
namespace {

class CharacterFiguresTest : public ScenesTest {
protected:
    std::string state(const char* name) {
        const GameObject* g = runtime_.find(name);
        if (!g) return "(none)";
        return std::string(g->getComponent<Animator>()->getCurrentAnimatorStateInfo(0).name);
    }

    // The first troop still standing takes a deadly shot from the gunner.
    void fellATroop() {
        const std::vector<GameObject*> players = runtime_.findWithTag("Player");
        GameObject* gunner = players.empty() ? nullptr : players.front();
        for (Health* h : runtime_.findObjectsOfType<Health>()) {
            if (!h->gameObject().compareTag("Enemy") || !h->alive()) continue;
            h->damage(h->current(), gunner);
            return;
        }
    }

    // Each frame, for every figure a GaitAnimation measures: how many frames in a row it has
    // shown a standing pose while going faster than a slow step, or a stepping pose while
    // standing still; the longest such run of each kind over the frames watched.
    struct Watch {
        std::map<const GameObject*, Vec3> last;
        std::map<const GameObject*, int> gliding, marking;
        int longestGlide = 0, longestMarch = 0;
        std::string glider, marcher;
    };
    void look(Watch& w) {
        for (GaitAnimation* gait : runtime_.findObjectsOfType<GaitAnimation>()) {
            const GameObject& g = gait->gameObject();
            const Vec3 at = g.transform().position();
            const auto seen = w.last.find(&g);
            const bool first = seen == w.last.end();
            const Vec3 before = first ? at : seen->second;
            w.last[&g] = at;
            if (first) continue;
            const float speed = glm::length(Vec2{at.x - before.x, at.z - before.z}) / kFrame;
            const std::string_view s =
                g.getComponent<Animator>()->getCurrentAnimatorStateInfo(0).name;
            const bool standingPose = s == "idle" || s == "shoot";
            const bool steppingPose = s == "walk" || s == "run";
            int& glide = w.gliding[&g];
            int& march = w.marking[&g];
            glide = standingPose && speed > 0.5f ? glide + 1 : 0;
            march = steppingPose && speed < 0.05f ? march + 1 : 0;
            if (glide > w.longestGlide) {
                w.longestGlide = glide;
                w.glider = g.name();
            }
            if (march > w.longestMarch) {
                w.longestMarch = march;
                w.marcher = g.name();
            }
        }
    }
};

TEST_F(CharacterFiguresTest, OnTheHarbourTheStandersStandAndTheMoversStep) {
    startMission(7);
    beginPlay();
    seconds(3.0f);
    const struct {
        const char* who;
        const char* state;
    } cases[] = {
        {"protectedPerson", "idle"}, {"bystander1", "idle"}, {"bystander2", "idle"},
        {"prisoner1", "walk"},       {"prisoner2", "walk"},  {"runaway", "run"},
        {"knifeman", "walk"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(state(c.who), c.state) << c.who;
}

TEST_F(CharacterFiguresTest, NoFigureGlidesOrStepsOnTheSpotWhileAMissionIsPlayed) {
    constexpr int kMomentFrames = 10;  // a fifth of a second: the pose catches up
    const struct {
        int level;
        // Else nobody touches the controls: the troops come to the gunner.
        bool played;
        float seconds;
    } cases[] = {{1, true, 15.0f}, {7, true, 15.0f}, {7, false, 15.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + (c.played ? " played" : " left"));
        startMission(c.level);
        beginPlay();
        if (c.played) {
            // The gunner walks on, turning slowly, and fires all the while: the troops run at
            // it, stop to fire and fall.
            holdOn(1, "joystick", {0.0f, 60.0f});
            holdOn(2, "fireBtn");
            holdOn(3, "lookStick", {20.0f, 0.0f});
        }
        Watch w;
        for (int i = 0; i < static_cast<int>(c.seconds / kFrame) && !decided(); ++i) {
            // Played, a troop falls every two seconds, as the gunner's shots would fell them.
            if (c.played && i % 100 == 99) fellATroop();
            frames(1);
            look(w);
        }
        if (c.played) {
            for (int finger : {1, 2, 3})
                lift(finger);
        }
        EXPECT_FALSE(w.last.empty());
        EXPECT_LE(w.longestGlide, kMomentFrames) << w.glider << " glides in a standing pose";
        EXPECT_LE(w.longestMarch, kMomentFrames) << w.marcher << " steps on the spot";
    }
}

}  // namespace
}  // namespace tw::test

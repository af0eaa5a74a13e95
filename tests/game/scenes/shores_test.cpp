// Where the driven boat meets land on the real boat levels, driven through the on-screen
// throttle: an island's beach eases the boat back into the water with a hint (it used to hold
// a boat at full ahead on the sand for good, with nothing happening), while a sand bank keeps
// its stranding rule: more than 3 seconds aground loses the mission, less does not.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/physics/rigidbody.h"
#include "engine/physics/box_collider.h"
#include "game/objectives/check_ground.h"
#include "game/objectives/island_shore.h"
#include "game/scenes/world_props.h"

#include "scenes_fixture.h"

namespace tw::test {
namespace {

class ShoresTest : public ScenesTest {
protected:
    GameObject& boat() { return *runtime_.find("playerBoat"); }
    // Puts the boat `offshore` metres out from island `name`'s beach on the side `side` (a
    // flat direction from the island's centre), bow towards it, at rest.
    void offIsland(const char* name, Vec3 side, float offshore) {
        const GameObject* island = runtime_.find(name);
        ASSERT_TRUE(island) << name;
        const Vec3 centre = island->transform().position();
        Transform& t = boat().transform();
        t.setPosition(centre + side * (beachRadius(name) + offshore) +
                      Vec3(0, t.position().y - centre.y, 0));
        t.setRotation(lookRotation(-side));
        auto* body = boat().getComponent<Rigidbody>();
        body->setVelocity({0, 0, 0});
        body->setAngularVelocity({0, 0, 0});
        frames(1);
    }
    // How far out the island's sand reaches along its axes: the plateau (its ground collider,
    // 1.4 radii across) and the beach below it, out to 0.2 radii further where the sea has worn
    // it least.
    float beachRadius(const char* name) {
        const GameObject* land = runtime_.find(std::string(name) + "Land");
        const BoxCollider* ground = land ? land->getComponent<BoxCollider>() : nullptr;
        EXPECT_TRUE(ground) << name << " has no ground";
        const float halfSide = ground ? ground->size().x / 2 : 0.0f;
        return halfSide + 0.2f * (halfSide / 0.7f);
    }
    float fromCentre(const char* name) {
        Vec3 d = boat().transform().position() - runtime_.find(name)->transform().position();
        d.y = 0.0f;
        return glm::length(d);
    }
};

// Full ahead at each island of level 2 for twelve seconds: the boat never gets onto the sand,
// the hint shows, nothing locks the controls or ends the mission, and once the throttle is
// let go the boat is back in open water.
TEST_F(ShoresTest, FullAheadAtAnIslandIsEasedBackIntoTheWater) {
    // Each from the open sea beyond it, clear of the sand banks.
    const struct {
        const char* island;
        Vec3 side;
    } cases[] = {{"westIsland", {-1, 0, 0}}, {"eastIsland", {1, 0, 0}}, {"northIsland", {0, 0, 1}}};
    for (const auto& [island, side] : cases) {
        SCOPED_TRACE(island);
        startMission(2);
        beginPlay();
        offIsland(island, side, 25.0f);
        const IslandShore* shore = runtime_.find(island)->getComponent<IslandShore>();
        ASSERT_TRUE(shore) << "nothing keeps the boat off the sand";
        holdOn(0, "gasBtn");
        float nearest = 1e9f;
        bool hinted = false;
        for (int i = 0; i * kFrame < 12.0f; ++i) {
            frames(1);
            nearest = std::min(nearest, fromCentre(island));
            hinted = hinted || shown("shoreHint");
        }
        lift(0);
        EXPECT_LT(nearest, shore->shoreLine(side) + shore->width) << "never came near: the test drives nowhere";
        // The hull's centre is half its length from the sand when the bow touches it.
        EXPECT_GT(nearest, beachRadius(island) + 3.0f) << "onto the sand";
        EXPECT_TRUE(hinted) << "no hint at the shore";
        EXPECT_FALSE(decided());
        EXPECT_LT(boat().getComponent<checkGround>()->strandedSeconds(), 0.01f);
        // Let go, it drifts out of the shore's reach for good.
        float clear = 0.0f;
        ASSERT_TRUE(runUntil(
            [&] {
                clear = shore->easing() ? 0.0f : clear + kFrame;
                return clear > 1.0f;
            },
            10.0f))
            << "held at the shore";
        EXPECT_FALSE(shown("shoreHint"));
    }
}

// The channel bank straight ahead of the start of level 2, run onto with the throttle held:
// four seconds of stranding lose the mission; lifted off it after two and a half, the boat
// loses nothing, and the stranded time drains away.
TEST_F(ShoresTest, OnASandBankMoreThanThreeSecondsAgroundLoseTheMissionLessDoNot) {
    for (bool liftedOff : {false, true}) {
        SCOPED_TRACE(liftedOff ? "off after 2.5 s" : "aground for 4 s");
        startMission(2);
        beginPlay();
        const checkGround& ground = *boat().getComponent<checkGround>();
        holdOn(0, "gasBtn");
        ASSERT_TRUE(runUntil([&] { return ground.strandedSeconds() > 0.0f; }, 30.0f))
            << "never reached the bank";
        if (!liftedOff) {
            // Held on the bank: the throttle stays down (the controls lock), the push back
            // meets the bank's edge again and again.
            ASSERT_TRUE(runUntil([&] { return ground.strandedSeconds() >= 3.0f || decided(); },
                                 20.0f));
            EXPECT_FALSE(decided()) << "lost with 3 s or less aground";
            ASSERT_TRUE(runUntil([&] { return decided(); }, 1.1f)) << "not lost after 3 s";
            EXPECT_TRUE(controller()->gameOver);
            EXPECT_STREQ(controller()->lossCause, "stranded on a sand bank");
            EXPECT_LE(ground.strandedSeconds(), 4.0f);
            lift(0);
            continue;
        }
        ASSERT_TRUE(runUntil([&] { return ground.strandedSeconds() >= 2.5f || decided(); },
                             20.0f));
        ASSERT_FALSE(decided());
        lift(0);
        // Off the bank, back into the water it came from.
        Transform& t = boat().transform();
        t.setPosition(t.position() - t.forward() * 25.0f);
        seconds(8.0f);
        EXPECT_FALSE(decided());
        EXPECT_LE(ground.strandedSeconds(), 0.0f);
    }
}

}  // namespace
}  // namespace tw::test

/*
 * Checks which colliders the Physics ray queries report, at what distance and in what order.
 * Scenes are built from the fixture's slab and boxes, whose faces lie at known heights, so a ray
 * straight down has distances that can be worked out by hand. Most queries run without a
 * simulation step, so new colliders and changes of layer, trigger flag or active state must be
 * visible to the next query at once. The last test feeds in rays that must find nothing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "physics_fixture.h"

namespace tw::test {
namespace {

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class RaycastTest : public PhysicsTest {};

TEST_F(RaycastTest, RayFromInsideABallSkipsTheBallAndFindsTheGround) {
    GameObject& g = ground();
    // The ball's centre is 0.9 above the ground and its underside 0.4, so a ray of length 1 from
    // the centre passes its surface and still reaches the slab.
    GameObject& b = ball({0.0f, 0.9f, 0.0f});
    for (int settled = 0; settled < 2; ++settled) {  // before the first step and after one
        const auto hit = Physics::raycast(b.transform().position(), -kVecUp, 1.0f);
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(&hit->gameObject(), &g);
        EXPECT_EQ(hit->rigidbody(), nullptr);
        // The ground's top is at y = 0, so the distance equals the ball's present height, also
        // after it has begun to fall.
        EXPECT_NEAR(hit->distance, b.transform().position().y, 1e-3f);
        EXPECT_NEAR(hit->point.y, 0.0f, 1e-3f);
        EXPECT_NEAR(hit->normal.y, 1.0f, 1e-4f);
        steps(1);
    }
    // Too short to reach the ground, and the ball itself does not count.
    EXPECT_FALSE(Physics::raycast(b.transform().position(), -kVecUp, 0.5f).has_value());
    // From outside, the ball is hit on its surface.
    const auto fromAbove = Physics::raycast(Vec3(0.0f, 5.0f, 0.0f), -kVecUp);
    // The result is an optional, so it has to be checked before it is dereferenced.
    ASSERT_TRUE(fromAbove.has_value());
    EXPECT_EQ(&fromAbove->gameObject(), &b);
    EXPECT_EQ(fromAbove->rigidbody(), b.getComponent<Rigidbody>());
}

TEST_F(RaycastTest, LayerMasksAndTriggers) {
    ground();
    // The blocker's top is at y = 2.5, between the ray's start and the ground. A query that skips
    // it therefore answers "ground".
    GameObject& blocker = box({0.0f, 2.0f, 0.0f}, 0.0f, "blocker");
    const Ray down{{0.0f, 5.0f, 0.0f}, -kVecUp};
    struct Case {
        int layer;
        bool trigger;
        std::uint32_t mask;
        QueryTriggerInteraction triggers;
        const char* expected;
    };
    // Bit n of a mask admits layer n: 1u << 8 admits layer 8 alone and its complement everything
    // else. The two rows for layer 2 show that the default mask leaves that layer out while
    // kAllLayers has it. A null expectation means no hit at all.
    const Case cases[] = {
        {0, false, Physics::kDefaultRaycastLayers, QueryTriggerInteraction::Ignore, "blocker"},
        {8, false, ~(1u << 8), QueryTriggerInteraction::Ignore, "ground"},
        {8, false, 1u << 8, QueryTriggerInteraction::Ignore, "blocker"},
        {2, false, Physics::kDefaultRaycastLayers, QueryTriggerInteraction::Ignore, "ground"},
        {2, false, Physics::kAllLayers, QueryTriggerInteraction::Ignore, "blocker"},
        {0, true, Physics::kDefaultRaycastLayers, QueryTriggerInteraction::Ignore, "ground"},
        {0, true, Physics::kDefaultRaycastLayers, QueryTriggerInteraction::Collide, "blocker"},
        {0, false, 0u, QueryTriggerInteraction::Collide, nullptr},
    };
    for (const Case& c : cases) {
        // One blocker serves for the whole table, so layer and trigger flag are both set in each
        // round and nothing carries over from the row before.
        blocker.setLayer(c.layer);
        blocker.getComponent<BoxCollider>()->setIsTrigger(c.trigger);
        const auto hit = Physics::raycast(down, 100.0f, c.mask, c.triggers);
        const std::string what = "layer " + std::to_string(c.layer) + " trigger " +
                                 std::to_string(c.trigger) + " mask " + std::to_string(c.mask);
        if (!c.expected) {
            EXPECT_FALSE(hit.has_value()) << what;
            continue;
        }
        ASSERT_TRUE(hit.has_value()) << what;
        EXPECT_EQ(hit->gameObject().name(), c.expected) << what;
    }
}

TEST_F(RaycastTest, PointerRaysHitTriggersButNotIgnoreRaycast) {
    ground();
    GameObject& button = box({0.0f, 2.0f, 0.0f}, 0.0f, "button");
    button.getComponent<BoxCollider>()->setIsTrigger(true);
    const Ray down{{0.0f, 5.0f, 0.0f}, -kVecUp};
    ASSERT_TRUE(Physics::pointerRaycast(down).has_value());
    EXPECT_EQ(Physics::pointerRaycast(down)->gameObject().name(), "button");
    button.setLayer(Physics::kIgnoreRaycastLayer);
    // The button is still a trigger and still in the way; only its layer has changed.
    EXPECT_EQ(Physics::pointerRaycast(down)->gameObject().name(), "ground");
}

TEST_F(RaycastTest, RaycastAllIsSortedAndSeesChildColliders) {
    ground();
    GameObject& body = scene().create({.name = "body", .localPosition = {0, 6, 0}});
    auto& rb = body.addComponent<Rigidbody>(RigidbodyDef{.isKinematic = true});
    // Positions are relative to the parent at y = 6, so this box is centred at y = 3 and the other
    // at y = 6.
    GameObject& low = scene().create({.name = "low", .parent = &body, .localPosition = {0, -3, 0}});
    low.addComponent<BoxCollider>();
    GameObject& high = scene().create({.name = "high", .parent = &body});
    high.addComponent<BoxCollider>();
    // The direction is three units long on purpose. Distances must still come out in metres: from
    // y = 10 to the tops at 6.5, 3.5 and 0 is 3.5, 6.5 and 10.
    const auto hits = Physics::raycastAll(Ray{{0.0f, 10.0f, 0.0f}, -kVecUp * 3.0f}, 20.0f);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].gameObject().name(), "high");
    EXPECT_EQ(hits[1].gameObject().name(), "low");
    EXPECT_EQ(hits[2].gameObject().name(), "ground");
    EXPECT_NEAR(hits[0].distance, 3.5f, 1e-3f);
    EXPECT_NEAR(hits[1].distance, 6.5f, 1e-3f);
    EXPECT_NEAR(hits[2].distance, 10.0f, 1e-3f);
    // The colliders sit on child objects, but the hit names the body on their parent.
    EXPECT_EQ(hits[0].rigidbody(), &rb);
    EXPECT_EQ(hits[1].rigidbody(), &rb);
    low.setActive(false);
    EXPECT_EQ(Physics::raycastAll(Ray{{0.0f, 10.0f, 0.0f}, -kVecUp}, 20.0f).size(), 2u);
}

TEST_F(RaycastTest, BadRaysHitNothing) {
    const Ray down{{0.0f, 5.0f, 0.0f}, -kVecUp};
    EXPECT_FALSE(Physics::raycast(down).has_value());  // no world in the scene yet
    ground();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The same ray now hits, so the misses below are due to their bad arguments and not to an
    // empty scene.
    EXPECT_TRUE(Physics::raycast(down).has_value());  // an "infinite" ray
    EXPECT_FALSE(Physics::raycast(down.origin, Vec3(0.0f), 10.0f).has_value());
    EXPECT_FALSE(Physics::raycast(down, -1.0f).has_value());
    // Comparisons with NaN are false, so a plain "not above zero" test on the length has to be
    // written with care to catch this one.
    EXPECT_FALSE(Physics::raycast(down, nan).has_value());
    EXPECT_FALSE(Physics::raycast(Vec3(nan), -kVecUp).has_value());
    EXPECT_TRUE(Physics::raycastAll(down, 0.0f).empty());
}

}  // namespace
}  // namespace tw::test

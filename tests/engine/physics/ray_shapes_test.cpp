// The quick look at whether a ray comes near a shape against Bullet's own ray test.
#include "engine/physics/ray_shapes.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

namespace tw {
namespace {

struct ShapeCase {
    const char* name;
    std::shared_ptr<btCollisionShape> shape;
};

std::vector<ShapeCase> shapes() {
    auto thin = std::make_shared<btBoxShape>(btVector3(2.0f, 0.01f, 1.5f));
    thin->setMargin(0.005f);  // as BoxCollider makes a thin box
    return {
        {"box", std::make_shared<btBoxShape>(btVector3(1.5f, 0.7f, 3.5f))},
        {"thin box", thin},
        {"sphere", std::make_shared<btSphereShape>(0.8f)},
        {"capsule y", std::make_shared<btCapsuleShape>(0.4f, 1.0f)},
        {"capsule x", std::make_shared<btCapsuleShapeX>(0.3f, 2.0f)},
        {"capsule z", std::make_shared<btCapsuleShapeZ>(0.5f, 0.6f)},
    };
}

// Bullet's answer: its convex cast of a point against the shape.
bool bulletHit(const RaySegment& ray, btCollisionShape& shape, const btTransform& pose,
               btScalar& fraction, btVector3& normal) {
    btCollisionObject object;
    object.setCollisionShape(&shape);
    object.setWorldTransform(pose);
    btCollisionWorld::ClosestRayResultCallback result(ray.from, ray.to);
    btTransform from, to;
    from.setIdentity();
    from.setOrigin(ray.from);
    to.setIdentity();
    to.setOrigin(ray.to);
    btCollisionWorld::rayTestSingle(from, to, &object, &shape, pose, result);
    if (!result.hasHit()) return false;
    fraction = result.m_closestHitFraction;
    normal = result.m_hitNormalWorld;
    return true;
}

TEST(RayShapes, EveryRayBulletHitsComesNear) {
    // Rays from around each shape towards somewhere near it, placed and turned anywhere, so
    // that they hit faces, edges and caps, graze them, miss, and stop short.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    const auto vector = [&](float scale) {
        return btVector3(unit(random), unit(random), unit(random)) * scale;
    };
    constexpr int kRays = 4000;
    for (const ShapeCase& c : shapes()) {
        ASSERT_TRUE(rayNearnessKnown(*c.shape)) << c.name;
        int hits = 0, ruledOut = 0;
        for (int i = 0; i < kRays; ++i) {
            btQuaternion turn(vector(1.0f), unit(random) * 3.1f);
            if (turn.length2() < 1e-6f) turn = btQuaternion::getIdentity();
            const btTransform pose(turn.normalized(), vector(50.0f));
            const btVector3 from = pose.getOrigin() + vector(6.0f);
            const btVector3 towards = pose.getOrigin() + vector(0.8f) - from;
            const RaySegment ray{from, from + towards * (1.25f + 0.75f * unit(random))};
            // Bullet's hit, and whether it would be kept by a callback that already holds a
            // nearer one (a quarter of the way).
            btScalar fraction = 0;
            btVector3 normal(0, 0, 0);
            const bool bullet = bulletHit(ray, *c.shape, pose, fraction, normal);
            const bool near = rayComesNear(ray, *c.shape, pose, kRayReach, 1.0f);
            const std::string what = std::string(c.name) + " ray " + std::to_string(i);
            if (bullet) {
                ++hits;
                EXPECT_TRUE(near) << what;
                if (fraction < 0.25f) {
                    EXPECT_TRUE(rayComesNear(ray, *c.shape, pose, kRayReach, 0.25f)) << what;
                }
            }
            if (!near) ++ruledOut;
        }
        // The cases meet the shape often, and miss it often enough to save Bullet's work.
        EXPECT_GT(hits, kRays / 5) << c.name;
        EXPECT_GT(ruledOut, kRays / 10) << c.name;
    }
}

TEST(RayShapes, ClearMissesAndShortRaysAreRuledOut) {
    const btBoxShape box(btVector3(1.0f, 1.0f, 1.0f));
    const btSphereShape ball(1.0f);
    const btCapsuleShape capsule(0.5f, 2.0f);  // radius 0.5, the segment ±1 along y
    btTransform pose;
    pose.setIdentity();
    pose.setOrigin({0, 5, 0});
    struct Case {
        const char* name;
        RaySegment ray;
        btScalar maxFraction;
        bool box, ball, capsule;  // whether it comes near each
    };
    const Case cases[] = {
        {"down through the middle", {{0, 10, 0}, {0, 0, 0}}, 1.0f, true, true, true},
        {"from inside", {{0, 5, 0}, {0, 9, 0}}, 1.0f, true, true, true},
        {"stops short", {{0, 10, 0}, {0, 7, 0}}, 1.0f, false, false, false},
        {"a nearer hit is known", {{0, 10, 0}, {0, 0, 0}}, 0.3f, false, false, false},
        {"just past the box's corner",
         {{-4, 6.04f, 1.04f}, {4, 6.04f, 1.04f}},
         1.0f,
         true,
         false,
         false},
        {"beside the capsule's side, within reach",
         {{0.53f, 10, 0}, {0.53f, 0, 0}},
         1.0f,
         true,
         true,
         true},
        {"clear of everything", {{-4, 7, 0}, {4, 7, 0}}, 1.0f, false, false, false},
        {"over the capsule's cap, above the others",
         {{-4, 6.52f, 0}, {4, 6.52f, 0}},
         1.0f,
         false,
         false,
         true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rayComesNear(c.ray, box, pose, kRayReach, c.maxFraction), c.box) << c.name;
        EXPECT_EQ(rayComesNear(c.ray, ball, pose, kRayReach, c.maxFraction), c.ball) << c.name;
        EXPECT_EQ(rayComesNear(c.ray, capsule, pose, kRayReach, c.maxFraction), c.capsule)
            << c.name;
    }
}

}  // namespace
}  // namespace tw

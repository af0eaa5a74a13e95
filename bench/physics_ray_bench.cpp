// Ray casts through the runtime against Bullet's own ray test on the same shapes: a 60 x 60-m
// field of 300 boxes, balls and capsules (a third of them on bodies, whose shapes are Bullet
// compounds), 100 rays an iteration: short probes down from above the shapes, as the ground
// checks make them, and long rays across the field, as the guns make them. Physics::raycast
// skips Bullet's convex cast where the ray passes well clear of a shape its box meets.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace {

constexpr int kShapes = 300;
constexpr int kRays = 100;

tw::RuntimeDef benchDef() {
    tw::RuntimeDef def;
    def.dataFolder = std::filesystem::temp_directory_path() / "tidewatch-bench";
    return def;
}

// Where shape i stands: scattered over the field by a fixed pattern, turned about y.
tw::Vec3 placeOf(int i) {
    const float u = static_cast<float>((i * 37) % 101) / 101.0f;
    const float v = static_cast<float>((i * 71) % 103) / 103.0f;
    return {(u - 0.5f) * 60.0f, 0.75f, (v - 0.5f) * 60.0f};
}
float turnOf(int i) {
    return static_cast<float>((i * 53) % 360);
}

// Ray r: even ones probe 1.5 m down from above a shape's edge, odd ones cross the field.
tw::Ray rayOf(int r) {
    if (r % 2 == 0) {
        const tw::Vec3 p = placeOf(r * 3 % kShapes);
        return {p + tw::Vec3{0.45f, 1.0f, 0.2f}, {0, -1, 0}};
    }
    const float a = static_cast<float>(r) * 0.37f;
    return {{-30.0f * std::cos(a), 0.6f, -30.0f * std::sin(a)},
            tw::Vec3{std::cos(a), 0.0f, std::sin(a)}};
}
float lengthOf(int r) {
    return r % 2 == 0 ? 1.5f : 60.0f;
}

void BM_Raycast(benchmark::State& state) {
    tw::Runtime rt(benchDef());
    rt.activeScene().build([](tw::Scene& s) {
        s.create({.name = "ground", .localPosition = {0, -0.5f, 0}})
            .addComponent<tw::BoxCollider>(tw::BoxColliderDef{.size = {80, 1, 80}});
        for (int i = 0; i < kShapes; ++i) {
            tw::GameObject& g = s.create({.name = "shape",
                                          .localPosition = placeOf(i),
                                          .localEulerAngles = {0, turnOf(i), 0}});
            if (i % 3 == 0)
                g.addComponent<tw::BoxCollider>(tw::BoxColliderDef{.size = {1, 1.5f, 2}});
            if (i % 3 == 1)
                g.addComponent<tw::SphereCollider>(tw::SphereColliderDef{.radius = 0.6f});
            if (i % 3 == 2) g.addComponent<tw::CapsuleCollider>();
            if (i % 3 == 0) g.addComponent<tw::Rigidbody>(tw::RigidbodyDef{.isKinematic = true});
        }
    });
    rt.step(0.02f);
    int hits = 0;
    for (auto _ : state) {
        for (int r = 0; r < kRays; ++r)
            hits += tw::Physics::raycast(rayOf(r), lengthOf(r)).has_value() ? 1 : 0;
    }
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(state.iterations() * kRays);
}
BENCHMARK(BM_Raycast);

// The same shapes in a bare Bullet world (boxes on bodies as one-child compounds, as the
// runtime makes them), cast with btCollisionWorld::rayTest.
void BM_Raycast_Baseline(benchmark::State& state) {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btCollisionWorld world(&dispatcher, &broadphase, &config);
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    const auto add = [&](std::unique_ptr<btCollisionShape> shape, const btTransform& pose) {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(shape.get());
        object->setWorldTransform(pose);
        world.addCollisionObject(object.get());
        shapes.push_back(std::move(shape));
        objects.push_back(std::move(object));
    };
    add(std::make_unique<btBoxShape>(btVector3(40, 0.5f, 40)),
        btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
    for (int i = 0; i < kShapes; ++i) {
        const tw::Vec3 p = placeOf(i);
        const btTransform pose(btQuaternion(btVector3(0, 1, 0), glm::radians(turnOf(i))),
                               btVector3(p.x, p.y, p.z));
        if (i % 3 == 0) {
            auto box = std::make_unique<btBoxShape>(btVector3(0.5f, 0.75f, 1.0f));
            auto compound = std::make_unique<btCompoundShape>();
            compound->addChildShape(btTransform::getIdentity(), box.get());
            shapes.push_back(std::move(box));
            add(std::move(compound), pose);
        } else if (i % 3 == 1) {
            add(std::make_unique<btSphereShape>(0.6f), pose);
        } else {
            add(std::make_unique<btCapsuleShape>(0.5f, 1.0f), pose);
        }
    }
    world.updateAabbs();
    int hits = 0;
    for (auto _ : state) {
        for (int r = 0; r < kRays; ++r) {
            const tw::Ray ray = rayOf(r);
            const tw::Vec3 end = ray.point(lengthOf(r));
            const btVector3 from(ray.origin.x, ray.origin.y, ray.origin.z), to(end.x, end.y, end.z);
            btCollisionWorld::ClosestRayResultCallback result(from, to);
            world.rayTest(from, to, result);
            hits += result.hasHit() ? 1 : 0;
        }
    }
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(state.iterations() * kRays);
    for (auto& o : objects)
        world.removeCollisionObject(o.get());
}
BENCHMARK(BM_Raycast_Baseline);

}  // namespace

BENCHMARK_MAIN();

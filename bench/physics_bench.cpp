// Physics and navigation through the runtime's components against the bare libraries doing
// the same work.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace {

// Fills startOf's lattice exactly: five layers of 100. A larger count would add layers on top.
constexpr int kBodies = 500;
// At 0.02 s a step this is 12 simulated seconds per iteration, so the timing covers the fall, the
// pile-up and the settling.
constexpr int kSteps = 600;
constexpr float kFixed = 0.02f;

tw::RuntimeDef benchDef() {
    tw::RuntimeDef def;
    def.dataFolder = std::filesystem::temp_directory_path() / "tidewatch-bench";
    return def;
}

// Where body i starts: a 10 x 10 lattice, five layers high, boxes and balls in turn.
tw::Vec3 startOf(int i) {
    // Body 137 gives x = 7, z = 3, y = 1, which places it at (3.75, 2.5, -1.95). Odd layers shift
    // 0.3 along z, so bodies do not land squarely on the ones below.
    const int x = i % 10, z = (i / 10) % 10, y = i / 100;
    return {(static_cast<float>(x) - 4.5f) * 1.5f, 1.0f + static_cast<float>(y) * 1.5f,
            (static_cast<float>(z) - 4.5f) * 1.5f + (y % 2 ? 0.3f : 0.0f)};
}

// 500 bodies dropped on a slab and stepped 600 times by the runtime's fixed steps.
void BM_PhysicsStep(benchmark::State& state) {
    for (auto _ : state) {
        // A fresh runtime is built for each iteration, as a second run over the same bodies would
        // time a pile already at rest. The inner block ends before timing resumes, which keeps
        // teardown out of the figure too.
        state.PauseTiming();
        {
            tw::Runtime rt(benchDef());
            tw::Scene& scene = rt.activeScene();
            tw::GameObject& ground =
                scene.create({.name = "ground", .localPosition = {0, -0.5f, 0}});
            // One unit thick and centred at y = -0.5, so its top face lies at y = 0.
            ground.addComponent<tw::BoxCollider>(tw::BoxColliderDef{.size = {100, 1, 100}});
            for (int i = 0; i < kBodies; ++i) {
                tw::GameObject& g = scene.create({.name = "body", .localPosition = startOf(i)});
                if (i % 2) {
                    g.addComponent<tw::SphereCollider>();
                } else {
                    g.addComponent<tw::BoxCollider>();
                }
                g.addComponent<tw::Rigidbody>();
            }
            state.ResumeTiming();
            for (int s = 0; s < kSteps; ++s)
                rt.step(kFixed);
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    // Items are steps, so the reported rate reads as steps per second.
    state.SetItemsProcessed(state.iterations() * kSteps);
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMillisecond);

// The same bodies in a bare Bullet world with the same settings.
void BM_PhysicsStep_Baseline(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        {
            // The world keeps pointers to these four, so they are declared first and destroyed
            // after it.
            btDefaultCollisionConfiguration config;
            btCollisionDispatcher dispatcher(&config);
            btDbvtBroadphase broadphase;
            btSequentialImpulseConstraintSolver solver;
            btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
            world.setGravity(btVector3(0, -9.81f, 0));
            // Makes Bullet sort its overlapping pairs, which takes time of its own and so belongs
            // in the comparison.
            world.getDispatchInfo().m_deterministicOverlappingPairs = true;
            // Bullet takes half extents: this is the 100 x 1 x 100 slab.
            btBoxShape groundShape(btVector3(50, 0.5f, 50));
            // Zero mass makes the body static in Bullet.
            btRigidBody ground(0.0f, nullptr, &groundShape);
            ground.setWorldTransform(
                btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
            world.addRigidBody(&ground);
            btBoxShape boxShape(btVector3(0.5f, 0.5f, 0.5f));
            btSphereShape ballShape(0.5f);
            std::vector<std::unique_ptr<btRigidBody>> bodies;
            for (int i = 0; i < kBodies; ++i) {
                btCollisionShape* shape = i % 2 ? static_cast<btCollisionShape*>(&ballShape)
                                                : static_cast<btCollisionShape*>(&boxShape);
                btVector3 inertia;
                // Without the shape's inertia, Bullet would treat the body as unable to rotate.
                shape->calculateLocalInertia(1.0f, inertia);
                auto body = std::make_unique<btRigidBody>(1.0f, nullptr, shape, inertia);
                const tw::Vec3 p = startOf(i);
                body->setWorldTransform(
                    btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
                // Bullet scales spin by (1 - damping)^dt, so this value gives e^(-0.05 dt), about
                // 0.999 per 0.02 s step.
                body->setDamping(0.0f, 1.0f - std::exp(-0.05f));
                world.addRigidBody(body.get());
                bodies.push_back(std::move(body));
            }
            state.ResumeTiming();
            for (int s = 0; s < kSteps; ++s)
                world.stepSimulation(kFixed, 1, kFixed);
            state.PauseTiming();
            // The bodies are destroyed before the world, being declared after it, so they must
            // leave it first.
            for (auto& b : bodies)
                world.removeRigidBody(b.get());
            world.removeRigidBody(&ground);
        }
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kSteps);
}
BENCHMARK(BM_PhysicsStep_Baseline)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

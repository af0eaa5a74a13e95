// Agents walking: around obstacles and each other, to their stopping distance, over slopes.
#include <algorithm>
#include <limits>

#include "engine/physics/mesh_collider.h"
#include "tests/engine/nav/nav_fixture.h"

namespace tw::test {
namespace {

TEST_F(NavTest, TwoAgentsCrossAroundAWallWithoutOverlapping) {
    ground();
    wall({0, 1, 1}, {1, 2, 10});  // from z = -4 to 6: both go round its near end and meet
    bake();
    NavMeshAgent& a = agent({-6, 0, 0.5f}, {}, "a");
    NavMeshAgent& b = agent({6, 0, 0.3f}, {}, "b");
    // From z = 0.5 the wall's end at -4 is 4.5 m away and the one at 6 is 5.5 m; from 0.3 it is
    // 4.3 m against 5.7 m. The same end is the shorter way for both.
    const Vec3 goalA{6, 0, 0.5f}, goalB{-6, 0, 0.3f};
    EXPECT_TRUE(a.setDestination(goalA));
    EXPECT_TRUE(b.setDestination(goalB));

    float closest = std::numeric_limits<float>::max();
    bool enteredWall = false;
    // The condition also does the measuring: each time it is asked it records the gap and the wall
    // check, so the samples cover the walk up to the arrival of both.
    const bool arrived = runUntil([&] {
        const Vec3 pa = a.transform().position(), pb = b.transform().position();
        closest = std::min(closest, flatDistance(pa, pb));
        for (Vec3 p : {pa, pb})
            enteredWall |= std::abs(p.x) < 0.5f && p.z > -4.0f && p.z < 6.0f;
        return flatDistance(pa, goalA) < 0.2f && flatDistance(pb, goalB) < 0.2f;
    });
    EXPECT_TRUE(arrived);
    EXPECT_FALSE(enteredWall);
    // At a distance of one sum of the radii the two just touch; the tenth below it allows for a
    // slight squeeze as they pass.
    EXPECT_GT(closest, 0.9f * (a.radius() + b.radius()));
    EXPECT_LT(closest, 3.0f);  // they did pass each other
    EXPECT_EQ(a.pathStatus(), NavPathStatus::Complete);
}

// A destination moved a few centimetres every frame (a chased player) round the end of a wall:
// the chaser's path follows it without a new plan each frame and still goes round the wall,
// and it ends where the destination stopped.
TEST_F(NavTest, AChaserFollowsADestinationMovedEveryFrameRoundAWall) {
    ground();
    wall({0, 1, 0}, {1, 2, 8});  // from z = -4 to 4
    bake();
    NavMeshAgent& chaser = agent({-6, 0, 0}, {.speed = 2.0f});
    // Up beside the wall, round its far end and down its other side, 5 cm a frame.
    const Vec3 corners[] = {{-3, 0, 0}, {-3, 0, 6}, {3, 0, 6}, {3, 0, 0}};
    Vec3 destination = corners[0];
    bool enteredWall = false;
    // The destination is set before the frame, so that the frame already works with it, and the
    // wall is checked on the position that comes out. It is used both while the destination moves
    // and after it has stopped.
    const auto step = [&] {
        chaser.setDestination(destination);
        frames(1);
        const Vec3 p = chaser.transform().position();
        enteredWall |= std::abs(p.x) < 0.5f && p.z > -4.0f && p.z < 4.0f;
    };
    for (int leg = 0; leg < 3; ++leg) {
        const Vec3 from = corners[leg], to = corners[leg + 1];
        // Each leg is 6 m long, which makes about 120 steps of 5 cm.
        const int steps = static_cast<int>(glm::distance(from, to) / 0.05f);
        for (int i = 1; i <= steps; ++i) {
            // Worked out from the ends of the leg and not summed up, so no rounding error gathers;
            // at i == steps the fraction is 1 and the corner itself is reached.
            destination = from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps));
            step();
        }
    }
    // step() runs a frame of its own inside the condition, on top of those runUntil makes. It also
    // sets the same destination again each time, and that must not keep the agent from arriving.
    EXPECT_TRUE(runUntil([&] {
        step();
        return flatDistance(chaser.transform().position(), destination) < 0.2f;
    }));
    EXPECT_FALSE(enteredWall);
    EXPECT_EQ(chaser.pathStatus(), NavPathStatus::Complete);
    EXPECT_LT(chaser.remainingDistance(), 0.3f);
}

TEST_F(NavTest, RemainingDistanceFallsBelowTheStoppingDistanceAndTheAgentHolds) {
    ground();
    bake();
    NavMeshAgent& a = agent({-5, 0, 0}, {.stoppingDistance = 1.5f});
    a.setDestination({5, 0, 0});
    // setDestination only asks for a path; the answer comes with the next frame. Until then the
    // distance is infinite and not 0, so that game code comparing it with the stopping distance
    // does not take a fresh order for an arrival.
    EXPECT_TRUE(a.pathPending());
    EXPECT_EQ(a.remainingDistance(), std::numeric_limits<float>::infinity());
    frames(1);
    EXPECT_FALSE(a.pathPending());
    EXPECT_TRUE(a.hasPath());
    EXPECT_NEAR(a.remainingDistance(), 10.0f, 0.3f);

    ASSERT_TRUE(runUntil([&] { return a.remainingDistance() < a.stoppingDistance(); }));
    frames(100);  // brakes and stands
    EXPECT_LT(a.remainingDistance(), 1.8f);
    EXPECT_LT(glm::length(a.velocity()), 0.01f);
    // Holding within the stopping distance does not drop the path, as resetPath does.
    EXPECT_TRUE(a.hasPath());
    const float x = a.transform().position().x;
    // 1.5 m short of x = 5 is x = 3.5; the bounds allow 0.3 m before that and 0.2 m beyond.
    EXPECT_GT(x, 3.2f);
    EXPECT_LT(x, 3.7f);
}

TEST_F(NavTest, AgentFacesWhereItWalksAndKeepsToItsSpeed) {
    ground();
    bake();
    NavMeshAgent& a = agent({0, 0, -6}, {.speed = 2.0f});
    // A quarter turn away from the direction of the walk, so the agent has to turn to pass the
    // check at the end.
    a.transform().setEulerAngles({0, 180, 0});  // facing -z
    a.setDestination({6, 0, -6});
    float fastest = 0.0f;
    for (int i = 0; i < 100; ++i) {
        frames(1);
        fastest = std::max(fastest, glm::length(a.velocity()));
    }
    // The speed is an upper limit, with a margin for rounding; the check below it shows that the
    // agent also gets up to that speed.
    EXPECT_LE(fastest, 2.0f + 1e-3f);
    EXPECT_GT(fastest, 1.9f);
    const Vec3 f = a.transform().forward();
    EXPECT_NEAR(f.x, 1.0f, 0.02f);
    EXPECT_NEAR(f.y, 0.0f, 1e-4f);
}

TEST_F(NavTest, HeightFollowsASlope) {
    // A ramp rising 3 m over 10 m along x.
    GameObject& ramp = scene().create({.name = "ramp", .parent = &level()});
    // Two triangles sharing the edge from corner 0 to corner 2 make one sloped rectangle, 6 m
    // wide, whose height is 0.3 * x.
    ramp.addComponent<MeshCollider>(
        MeshColliderDef{.vertices = {{0, 0, -3}, {0, 0, 3}, {10, 3, 3}, {10, 3, -3}},
                        .indices = {0, 1, 2, 0, 2, 3}});
    bake();
    // 0.3 is the ramp's height at x = 1. The base offset holds the transform 1 m above the mesh,
    // which is why 1 is taken off p.y below.
    NavMeshAgent& a = agent({1, 0.3f, 0}, {.baseOffset = 1.0f});
    a.setDestination({9, 2.7f, 0});
    // Sampled along the way, since an agent could have the right height at both ends and still
    // sink or float between them.
    for (int i = 0; i < 8; ++i) {
        frames(20);
        const Vec3 p = a.transform().position();
        EXPECT_NEAR(p.y - 1.0f, 0.3f * p.x, 0.15f) << "at x " << p.x;
    }
    EXPECT_TRUE(runUntil([&] { return flatDistance(a.transform().position(), {9, 0, 0}) < 0.2f; }));
}

TEST_F(NavTest, StoppedAgentStandsAndWalksOnWhenReleased) {
    ground();
    bake();
    NavMeshAgent& a = agent({-5, 0, 0});
    a.setDestination({5, 0, 0});
    frames(30);
    a.setIsStopped(true);
    // Time to brake: the position is noted only afterwards, so that the 20 frames that follow can
    // be held to no movement at all.
    frames(60);
    const Vec3 held = a.transform().position();
    frames(20);
    EXPECT_LT(glm::distance(held, a.transform().position()), 1e-3f);
    // A stop keeps the path, so the release below needs no new setDestination.
    EXPECT_TRUE(a.hasPath());
    EXPECT_GT(a.remainingDistance(), 1.0f);
    a.setIsStopped(false);
    EXPECT_TRUE(runUntil([&] { return flatDistance(a.transform().position(), {5, 0, 0}) < 0.1f; }));
}

TEST_F(NavTest, WithoutAutoBrakingTheAgentArrivesAtSpeed) {
    ground();
    bake();
    // Walks one agent 12 m along x and returns its speed when less than 0.3 m is left. The first
    // agent is still in the scene during the second run, so each gets its own lane, z = 3 or z =
    // -3.
    auto speedNearEnd = [&](bool braking, const char* name) {
        NavMeshAgent& a = agent({-6, 0, braking ? 3.0f : -3.0f}, {.autoBraking = braking}, name);
        const Vec3 goal{6, 0, braking ? 3.0f : -3.0f};
        a.setDestination(goal);
        EXPECT_TRUE(runUntil([&] { return !a.pathPending() && a.remainingDistance() < 0.3f; }));
        const float speed = glm::length(a.velocity());
        // The speed has been read by now; this wait checks that the agent, braking or not, still
        // comes within 5 cm of the goal.
        EXPECT_TRUE(runUntil([&] { return flatDistance(a.transform().position(), goal) < 0.05f; }));
        return speed;
    };
    EXPECT_GT(speedNearEnd(false, "coasting"), 3.0f);
    EXPECT_LT(speedNearEnd(true, "braking"), 2.0f);
}

TEST_F(NavTest, PatrolSwitchesPointsWhenThePathIsDoneAndNearlyWalked) {
    ground();
    bake();
    NavMeshAgent& a = agent({0, 0, 0}, {.autoBraking = false});
    const Vec3 points[2] = {{-5, 0, 0}, {5, 0, 0}};
    int next = 0, switches = 0;
    float leftmost = 0.0f, rightmost = 0.0f;
    for (int i = 0; i < 1000; ++i) {
        // A new agent has no path and nothing left to walk, so the first round passes and sends it
        // off, which counts as one switch. While a path is pending the distance says nothing about
        // an arrival, and switching then would replace an order before it was carried out.
        if (!a.pathPending() && a.remainingDistance() < 0.5f) {
            a.setDestination(points[next]);
            next = 1 - next;
            ++switches;
        }
        frames(1);
        leftmost = std::min(leftmost, a.transform().position().x);
        rightmost = std::max(rightmost, a.transform().position().x);
    }
    EXPECT_GE(switches, 5);  // about 3 s a leg: no switch before a leg is walked
    EXPECT_LE(switches, 8);
    // A switch comes within 0.5 m of a point at x = -5 or 5, so the agent turns round near 4.5 on
    // either side; 4.4 leaves a little room.
    EXPECT_LT(leftmost, -4.4f);
    EXPECT_GT(rightmost, 4.4f);
}

TEST_F(NavTest, TimeScaleZeroFreezesAgents) {
    ground();
    bake();
    NavMeshAgent& a = agent({-5, 0, 0});
    a.setDestination({5, 0, 0});
    frames(10);
    runtime_.time().setTimeScale(0.0f);
    const Vec3 p = a.transform().position();
    frames(30);
    // Compared without a tolerance: at scale 0 the position must not change even by rounding.
    EXPECT_EQ(a.transform().position(), p);
}

TEST_F(NavTest, MovingTheTransformOrWarpingKeepsTheDestination) {
    ground();
    bake();
    NavMeshAgent& a = agent({-5, 0, 0});
    a.setDestination({5, 0, 0});
    frames(10);
    a.transform().setPosition({0, 0, 5});  // game code teleports it
    frames(1);
    // The agent takes up the place it was put in and walks on from there; 0.2 m leaves room for
    // the frame's own walking.
    EXPECT_LT(flatDistance(a.transform().position(), {0, 0, 5}), 0.2f);
    // Unlike a path, a warp takes effect within the call: the position is read with no frame
    // between.
    EXPECT_TRUE(a.warp({0, 0, -5}));
    EXPECT_LT(glm::distance(a.transform().position(), Vec3(0, 0, -5)), 0.05f);
    EXPECT_FALSE(a.warp({50, 0, 50}));  // nowhere near the mesh: nothing moves
    EXPECT_LT(glm::distance(a.transform().position(), Vec3(0, 0, -5)), 0.05f);
    // No second setDestination: the goal given at the start outlasts both jumps and the refused
    // warp.
    EXPECT_TRUE(runUntil([&] { return flatDistance(a.transform().position(), {5, 0, 0}) < 0.1f; }));
}

// A spawner that puts a later object's agent at its spawn point as it wakes.
class WarpsInAwake : public Component {
public:
    // Must be set before awake runs, which uses it without a check.
    NavMeshAgent* agent = nullptr;
    bool warped = false;
    void awake() override { warped = agent->warp({3, 0, 4}); }
};

TEST_F(NavTest, AWarpAskedForBeforeTheAgentsOwnEnableMovesIt) {
    ground();
    bake();
    for (bool agentEnabled : {true, false}) {
        SCOPED_TRACE(agentEnabled ? "enabled agent" : "disabled agent");
        WarpsInAwake* spawner = nullptr;
        NavMeshAgent* walker = nullptr;
        // The objects wake once the whole builder has run, so the spawner finds its agent set
        // although the walker is made after it.
        scene().build([&](Scene& s) {
            spawner = &s.create("spawner").addComponent<WarpsInAwake>();
            walker = &s.create({.name = "walker", .localPosition = {-6, 0, -6}})
                          .addComponent<NavMeshAgent>();
            // Switched off inside the builder, so in the second round the agent has not been
            // enabled when the warp is asked for.
            walker->setEnabled(agentEnabled);
            spawner->agent = walker;
        });
        frames(1);
        // A disabled agent refuses the warp: the call gives false and the walker stays at (-6, 0,
        // -6).
        EXPECT_EQ(spawner->warped, agentEnabled);
        const Vec3 expected = agentEnabled ? Vec3(3, 0, 4) : Vec3(-6, 0, -6);
        EXPECT_LT(flatDistance(walker->transform().position(), expected), 0.05f);
        if (agentEnabled) {
            EXPECT_TRUE(walker->isOnNavMesh());
        }
        // Clears the ground for the next round, which makes its own pair.
        destroy(spawner->gameObject());
        destroy(walker->gameObject());
        frames(1);
    }
}

TEST_F(NavTest, CrowdGrowsForManyAndWideAgentsAndSurvivesARebake) {
    ground(30.0f);
    bake();
    std::vector<NavMeshAgent*> crowd;
    // Four rows of ten, 2 m apart: i % 10 gives x from -12 to 6, i / 10 gives z from -12 to -6.
    for (int i = 0; i < 40; ++i)
        crowd.push_back(&agent({-12.0f + static_cast<float>(i % 10) * 2.0f, 0,
                                -12.0f + static_cast<float>(i / 10) * 2.0f}));
    for (auto* a : crowd)
        a->setDestination({10, 0, 10});
    frames(5);
    NavMeshAgent& wide = agent({12, 0, -12}, {.radius = 1.2f}, "wide");  // a wider crowd
    wide.setDestination({-10, 0, 10});
    frames(5);
    crowd.push_back(&wide);
    for (auto* a : crowd) {
        EXPECT_TRUE(a->isOnNavMesh());
        // An agent may have its path or still be waiting for one; a lost destination would show as
        // neither.
        EXPECT_TRUE(a->hasPath() || a->pathPending());
    }
    const Vec3 before = crowd[0]->transform().position();
    // The mesh is baked again under walking agents. A frame later the first of them must be on the
    // new one, near where it stood and with its destination kept.
    EXPECT_TRUE(surface().bake());
    frames(1);
    EXPECT_TRUE(crowd[0]->isOnNavMesh());
    EXPECT_LT(flatDistance(before, crowd[0]->transform().position()), 0.5f);
    EXPECT_TRUE(crowd[0]->hasPath() || crowd[0]->pathPending());
}

TEST_F(NavTest, DestroyedAgentsAndSurfacesLeaveTheOthersWalking) {
    ground();
    bake();
    NavMeshAgent& a = agent({-5, 0, 2}, {}, "a");
    NavMeshAgent& b = agent({-5, 0, -2}, {}, "b");
    a.setDestination({5, 0, 2});
    b.setDestination({5, 0, -2});
    frames(10);
    // From here on a must not be touched; b's walk shows that the removal left its neighbour
    // alone.
    destroy(a.gameObject());
    frames(10);
    const float x = b.transform().position().x;
    frames(10);
    EXPECT_GT(b.transform().position().x, x + 0.5f);
    // The surface goes with the level and takes the mesh from under b, which then stands still and
    // keeps its last position.
    destroy(level());
    frames(1);
    EXPECT_FALSE(b.isOnNavMesh());
    const Vec3 p = b.transform().position();
    frames(10);
    EXPECT_EQ(b.transform().position(), p);
}

TEST_F(NavTest, ResetPathAndDisablingStopTheAgent) {
    ground();
    bake();
    NavMeshAgent& a = agent({-5, 0, 0});
    a.setDestination({5, 0, 0});
    frames(30);
    a.resetPath();
    frames(60);
    EXPECT_FALSE(a.hasPath());
    // Without a path the distance is 0, not the infinity of a pending one.
    EXPECT_EQ(a.remainingDistance(), 0.0f);
    EXPECT_LT(glm::length(a.velocity()), 0.01f);

    a.setDestination({5, 0, 0});
    frames(5);
    a.setEnabled(false);
    // Read straight after the agent is disabled: there is no braking, so 20 frames later it must
    // be in this very place.
    const Vec3 p = a.transform().position();
    frames(20);
    EXPECT_EQ(a.transform().position(), p);
    EXPECT_FALSE(a.isOnNavMesh());
    EXPECT_FALSE(a.hasPath());
}

}  // namespace
}  // namespace tw::test

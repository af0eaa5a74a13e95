// Bad input to agents: each case ends quietly, with the agent standing or going as near as
// it can, and never with a crash or a position that is not a number.
#include <cctype>
#include <cmath>
#include <limits>
#include <string>

#include "tests/engine/nav/nav_fixture.h"

namespace tw::test {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

struct BadInput {
    const char* name;
    Vec3 start;
    NavMeshAgentDef def;
    Vec3 destination;
    bool withMesh;
    Vec3 end;  // where the agent is after a while (x, z)
    bool onMesh;
    NavPathStatus status;
};

// The main ground spans -10..10 on x and z; an island of 6 x 6 lies unconnected at z = 30.
// Erosion by the agent radius keeps agents 0.5 m in from the edges.
const BadInput kBadInputs[] = {
    {"agent off the mesh",
     {40, 0, 40},
     {},
     {0, 0, 0},
     true,
     {40, 0, 40},
     false,
     NavPathStatus::Invalid},
    {"no mesh in the scene",
     {0, 0, 0},
     {},
     {5, 0, 0},
     false,
     {0, 0, 0},
     false,
     NavPathStatus::Invalid},
    {"destination off the mesh",
     {0, 0, 0},
     {},
     {50, 0, 0},
     true,
     {9.5f, 0, 0},
     true,
     NavPathStatus::Complete},
    {"destination high above the mesh",
     {0, 0, 0},
     {},
     {3, 40, 0},
     true,
     {3, 0, 0},
     true,
     NavPathStatus::Complete},
    {"destination that cannot be reached",
     {0, 0, 0},
     {},
     {0, 0, 30},
     true,
     {0, 0, 9.5f},
     true,
     NavPathStatus::Partial},
    {"destination not a number",
     {0, 0, 0},
     {},
     {kNaN, 0, 0},
     true,
     {0, 0, 0},
     true,
     NavPathStatus::Invalid},
    {"zero speed",
     {0, 0, 0},
     {.speed = 0.0f},
     {5, 0, 0},
     true,
     {0, 0, 0},
     true,
     NavPathStatus::Complete},
    {"negative speed",
     {0, 0, 0},
     {.speed = -3.0f},
     {5, 0, 0},
     true,
     {0, 0, 0},
     true,
     NavPathStatus::Complete},
    {"speed not a number",
     {0, 0, 0},
     {.speed = kNaN},
     {5, 0, 0},
     true,
     {0, 0, 0},
     true,
     NavPathStatus::Complete},
    {"negative acceleration",
     {0, 0, 0},
     {.acceleration = -1.0f},
     {5, 0, 0},
     true,
     {0, 0, 0},
     true,
     NavPathStatus::Complete},
};

class BadInputTest : public NavTest, public ::testing::WithParamInterface<BadInput> {};

TEST_P(BadInputTest, EndsQuietly) {
    const BadInput& c = GetParam();
    if (c.withMesh) {
        ground();
        ground(6.0f, 0.0f, {0, 0, 30});
        bake();
    }
    NavMeshAgent& a = agent(c.start, c.def);
    a.setDestination(c.destination);
    frames(600);
    const Vec3 p = a.transform().position();
    ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    EXPECT_LT(flatDistance(p, c.end), 0.3f) << "ended at " << p.x << ", " << p.z;
    EXPECT_EQ(a.isOnNavMesh(), c.onMesh);
    EXPECT_EQ(a.pathStatus(), c.status);
    const Vec3 v = a.velocity();
    EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
    EXPECT_LT(glm::length(v), 0.05f);
    EXPECT_FALSE(std::isnan(a.remainingDistance()));
}

INSTANTIATE_TEST_SUITE_P(Agents, BadInputTest, ::testing::ValuesIn(kBadInputs),
                         [](const auto& testCase) {
                             std::string n = testCase.param.name;
                             for (char& ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

TEST_F(NavTest, OffMeshAgentIsPlacedOnceAMeshLiesUnderIt) {
    NavMeshAgent& a = agent({2, 0, 0});
    EXPECT_FALSE(a.setDestination({5, 0, 0}));  // no mesh yet: kept for later
    frames(5);
    EXPECT_FALSE(a.isOnNavMesh());
    ground();
    bake();
    EXPECT_TRUE(a.isOnNavMesh());
    EXPECT_TRUE(runUntil([&] { return flatDistance(a.transform().position(), {5, 0, 0}) < 0.1f; }));
}

TEST_F(NavTest, SpeedBackAboveZeroLetsTheAgentGo) {
    ground();
    bake();
    NavMeshAgent& a = agent({0, 0, 0}, {.speed = 0.0f});
    a.setDestination({5, 0, 0});
    frames(30);
    EXPECT_EQ(flatDistance(a.transform().position(), {0, 0, 0}), 0.0f);
    a.setSpeed(3.0f);
    EXPECT_TRUE(runUntil([&] { return flatDistance(a.transform().position(), {5, 0, 0}) < 0.1f; }));
}

}  // namespace
}  // namespace tw::test

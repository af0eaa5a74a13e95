// The prisoner's patrol between the controller's patrol points, walking a baked mesh.
#include <gtest/gtest.h>

#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_surface.h"
#include "game/characters/prisoner_patroling.h"
#include "tests/game/objectives/objectives_fixture.h"

namespace tw::test {
namespace {

class PatrolTest : public ObjectivesTest {
protected:
    // A 40 x 40 yard with patrol points at `points`; the prisoner starts in the middle.
    void yard(std::vector<Vec3> points) {
        extras = [this, points](Scene& s) {
            GameObject& ground = make(s, "yard");
            ground.addComponent<NavMeshSurface>();
            make(s, "floor", {0, -0.5f, 0}, "Untagged", &ground)
                .addComponent<BoxCollider>(BoxColliderDef{.size = {40, 1, 40}});
            std::vector<Ref<GameObject>> pos;
            for (std::size_t i = 0; i < points.size(); ++i)
                pos.emplace_back(make(s, "point" + std::to_string(i), points[i]));
            m.controller->randomPos = pos;
            GameObject& p = make(s, "prisoner", {0, 0, 0}, "run");
            p.addComponent<NavMeshAgent>(NavMeshAgentDef{.speed = 6.0f});
            p.addComponent<prisonerPatroling>();
            prisoner = p;
        };
    }
    // The game seconds at which the prisoner comes within 1 m of a patrol point it was not
    // at before, over `forSeconds`.
    std::vector<float> arrivals(float forSeconds) {
        std::vector<float> at;
        const auto& points = ctl().randomPos;
        int near = -1;
        for (float t = 0; t < forSeconds; t += 0.02f) {
            frames(1);
            int now = -1;
            for (std::size_t i = 0; i < points.size(); ++i) {
                const Vec3 d = points[i]->transform().position() - prisoner->transform().position();
                if (glm::length(Vec3(d.x, 0, d.z)) < 1.0f) now = static_cast<int>(i);
            }
            if (now >= 0 && now != near) at.push_back(t);
            near = now;
        }
        return at;
    }
    // The index of the patrol point at `p`.
    int pointAt(Vec3 p) {
        const auto& points = ctl().randomPos;
        for (std::size_t i = 0; i < points.size(); ++i) {
            if (glm::length(points[i]->transform().position() - p) < 0.01f)
                return static_cast<int>(i);
        }
        return -1;
    }
    Ref<GameObject> prisoner;
};

// Walking back and forth between two points 20 m apart at 6 m/s: a leg every few seconds,
// never a stop at either end.
TEST_F(PatrolTest, WithTwoPointsThePrisonerWalksBackAndForth) {
    yard({{-10, 0, 0}, {10, 0, 0}});
    startMission(7);
    const std::vector<float> at = arrivals(20.0f);
    ASSERT_GE(at.size(), 5u);
    for (std::size_t i = 1; i < at.size(); ++i)
        EXPECT_LT(at[i] - at[i - 1], 5.0f) << "leg " << i;
}

// The point it is sent to next is drawn again until it differs from the one before: never
// the same point twice in a row, and in time every point.
TEST_F(PatrolTest, ThePrisonerIsNeverSentToTheSamePointTwiceInARow) {
    for (int points : {2, 3}) {
        SCOPED_TRACE(points);
        std::vector<Vec3> where;
        for (int i = 0; i < points; ++i)
            where.push_back({-10.0f + 10.0f * static_cast<float>(i), 0, 5});
        yard(where);
        startMission(7);
        auto* patrol = prisoner->getComponent<prisonerPatroling>();
        auto* agent = prisoner->getComponent<NavMeshAgent>();
        std::vector<int> sent;
        for (int i = 0; i < 40; ++i) {
            patrol->GotoNextPoint();
            sent.push_back(pointAt(agent->destination()));
        }
        std::vector<int> seen(static_cast<std::size_t>(points), 0);
        for (std::size_t i = 0; i < sent.size(); ++i) {
            ASSERT_GE(sent[i], 0);
            ++seen[static_cast<std::size_t>(sent[i])];
            if (i > 0) {
                EXPECT_NE(sent[i], sent[i - 1]) << "call " << i;
            }
        }
        for (int n : seen)
            EXPECT_GT(n, 0);
    }
}

TEST_F(PatrolTest, WithOnePointThePrisonerGoesThereAndStays) {
    yard({{8, 0, 8}});
    startMission(7);
    seconds(6.0f);
    const Vec3 at = prisoner->transform().position();
    // Without braking it arrives at speed and may run on a little past the point.
    EXPECT_NEAR(at.x, 8.0f, 1.5f);
    EXPECT_NEAR(at.z, 8.0f, 1.5f);
    seconds(2.0f);
    expectNear(prisoner->transform().position(), at, 0.3f);
}

TEST_F(PatrolTest, WithoutPointsThePrisonerStands) {
    yard({});
    startMission(7);
    seconds(2.0f);
    expectNear(prisoner->transform().position(), {0, 0, 0}, 0.1f);
}

}  // namespace
}  // namespace tw::test

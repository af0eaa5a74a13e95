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
    // The patrol points the prisoner comes within 1 m of, in order, over `forSeconds`.
    std::vector<int> visits(float forSeconds) {
        std::vector<int> order;
        const auto& points = ctl().randomPos;
        for (float t = 0; t < forSeconds; t += 0.02f) {
            frames(1);
            for (std::size_t i = 0; i < points.size(); ++i) {
                const Vec3 d = points[i]->transform().position() - prisoner->transform().position();
                if (glm::length(Vec3(d.x, 0, d.z)) < 1.0f &&
                    (order.empty() || order.back() != static_cast<int>(i)))
                    order.push_back(static_cast<int>(i));
            }
        }
        return order;
    }
    Ref<GameObject> prisoner;
};

TEST_F(PatrolTest, WithTwoPointsThePrisonerWalksBackAndForth) {
    yard({{-10, 0, 0}, {10, 0, 0}});
    startMission(7);
    const std::vector<int> order = visits(20.0f);
    ASSERT_GE(order.size(), 4u);
    for (std::size_t i = 1; i < order.size(); ++i)
        EXPECT_NE(order[i], order[i - 1]);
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

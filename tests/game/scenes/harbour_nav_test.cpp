// The harbour's navigation mesh (level 7) is baked from the deck, the pier and the walls alone:
// the soldiers, prisoners and bystanders standing on it when the mission starts leave no
// holes, so the mesh is the one the empty harbour gives and every walker stands on it, even
// where guards stand two metres apart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_surface.h"
#include "scenes_fixture.h"

namespace tw::test {
namespace {

class HarbourNavTest : public ScenesTest {
protected:
    NavMeshSurface& surface() {
        NavMeshSurface* s = runtime_.findObjectOfType<NavMeshSurface>();
        EXPECT_TRUE(s);
        return *s;
    }
    std::vector<NavMeshAgent*> walkers() { return runtime_.findObjectsOfType<NavMeshAgent>(); }
};

TEST_F(HarbourNavTest, WalkersLeaveNoHolesAndAllStandOnTheMesh) {
    startMission(7);
    const int polygons = surface().polygonCount();
    ASSERT_GT(polygons, 0);
    ASSERT_GE(walkers().size(), 8u);
    for (NavMeshAgent* a : walkers())
        EXPECT_TRUE(a->isOnNavMesh()) << a->gameObject().name();

    // The same harbour with nobody on it bakes to the same mesh.
    for (NavMeshAgent* a : walkers())
        a->gameObject().setActive(false);
    ASSERT_TRUE(surface().bake());
    EXPECT_EQ(surface().polygonCount(), polygons);
}

}  // namespace
}  // namespace tw::test

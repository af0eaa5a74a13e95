/*
 * Steps a mini map through frames and reads back where its object stands and which icons it would
 * show. Icons are components on ordinary objects: they join the map's list when added and leave it
 * when removed or when their object is destroyed.
 */
#include "kits/minimap/mini_map.h"

#include "kit_fixture.h"

namespace tw::test {
namespace {

class MiniMapTest : public KitTest {};

TEST_F(MiniMapTest, FollowsItsTargetAndKeepsItsHeight) {
    GameObject& player = scene().create({.name = "player", .localPosition = {3, 1, 4}});
    GameObject& mapObject = scene().create({.name = "map", .localPosition = {0, 80, 0}});
    auto& map = mapObject.addComponent<MiniMap>();
    map.follow(&player);
    frames(1);
    // x and z come from the player and y from the map's own start, so the player's height of 1
    // plays no part.
    expectNear(mapObject.transform().position(), {3, 80, 4});
    player.transform().setPosition({-10, 0, 7});
    frames(1);
    expectNear(mapObject.transform().position(), {-10, 80, 7});
    destroy(player);
    frames(2);  // the target is gone: the map stays
    expectNear(mapObject.transform().position(), {-10, 80, 7});
}

TEST_F(MiniMapTest, EnemyIconsJoinLeaveAndCanBeRemoved) {
    auto& map = scene().create("map").addComponent<MiniMap>();
    map.viewRadius = 50.0f;
    GameObject& near =
        scene().create({.name = "near", .tag = "Enemy", .localPosition = {10, 0, 0}});
    GameObject& far = scene().create({.name = "far", .tag = "Enemy", .localPosition = {100, 0, 0}});
    auto& nearIcon = near.addComponent<MapIcon>();
    far.addComponent<MapIcon>();
    ASSERT_EQ(map.icons().size(), 2u);
    // An offset is a share of the view radius: 10 units divided by 50 gives 0.2. The far icon, 100
    // units away, is outside the radius, so it is listed but not visible.
    auto visible = map.visibleIcons();
    ASSERT_EQ(visible.size(), 1u);
    EXPECT_EQ(visible[0].icon, &nearIcon);
    EXPECT_NEAR(visible[0].offset.x, 0.2f, 1e-5f);

    nearIcon.removeIcon();  // a dead enemy
    EXPECT_EQ(map.icons().size(), 1u);
    near.setActive(false);
    near.setActive(true);  // a removed icon stays off the map
    EXPECT_EQ(map.icons().size(), 1u);

    destroy(far);
    frames(1);
    EXPECT_TRUE(map.icons().empty());
}

}  // namespace
}  // namespace tw::test

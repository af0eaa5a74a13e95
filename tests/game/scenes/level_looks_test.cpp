// Each mission has its own place and light: the sky, sun and haze the world is drawn under,
// the state of its sea, and rain where it rains, all set by the level being played. The
// levels that share a control mode (2, 5 and 8 at the wheel; 3 and 6 at the gun; 1 and 7 on
// the deck) never share a look.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/render/render_system.h"
#include "game/effects/rainfall.h"
#include "game/scenes/level_looks.h"
#include "game/sea/sea_surface.h"
#include "scenes_fixture.h"

namespace tw::test {
namespace {

class LevelLooksTest : public ScenesTest {
protected:
    // The wavy sea, hidden on the levels played on foot (they show the flat one).
    const SeaSurface* wavySea() {
        for (const SeaSurface* sea : runtime_.findObjectsOfType<SeaSurface>(true)) {
            if (sea->gameObject().name() == "wavySea") return sea;
        }
        return nullptr;
    }
};

TEST_F(LevelLooksTest, TheLevelPlayedSetsTheSkyTheSeaAndTheRain) {
    // The wavy sea's waves as the world builds them, before a level scales them.
    const SeaWaves built;
    for (int level = 1; level <= kLevelCount; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        startMission(level);
        beginPlay();
        frames(2);
        const scenes::LevelLook& look = scenes::levelLook(level);
        const SkyLight& sky = runtime_.system<RenderSystem>().skyLight();
        EXPECT_EQ(sky.sunDirection, look.sky.sunDirection);
        EXPECT_EQ(sky.horizonColor, look.sky.horizonColor);
        EXPECT_EQ(sky.cloudCover, look.sky.cloudCover);
        const SeaSurface* sea = wavySea();
        ASSERT_TRUE(sea);
        EXPECT_FLOAT_EQ(sea->waves.waves[0].amplitudeMeters,
                        built.waves[0].amplitudeMeters * look.waveHeight);
        EXPECT_FLOAT_EQ(sea->waves.waves[1].speedMetersPerSecond,
                        built.waves[1].speedMetersPerSecond * look.waveSpeed);
        bool raining = false;
        for (const Rainfall* r : runtime_.findObjectsOfType<Rainfall>())
            raining = raining || r->isActiveAndEnabled();
        EXPECT_EQ(raining, look.rain);
    }
}

TEST_F(LevelLooksTest, LevelsOfOneModeEachHaveTheirOwnLight) {
    std::set<std::string> names;
    for (int level = 1; level <= kLevelCount; ++level)
        names.insert(scenes::levelLook(level).name);
    EXPECT_EQ(names.size(), static_cast<std::size_t>(kLevelCount)) << "a look a level";
    for (auto [a, b] : {std::pair{2, 5}, {2, 8}, {5, 8}, {3, 6}, {1, 7}}) {
        const SkyLight& x = scenes::levelLook(a).sky;
        const SkyLight& y = scenes::levelLook(b).sky;
        EXPECT_NE(x.sunDirection, y.sunDirection) << a << " and " << b;
        EXPECT_GT(glm::distance(x.horizonColor, y.horizonColor), 0.15f)
            << "levels " << a << " and " << b << " are told apart by their sky at a glance";
    }
    // Where the boat is driven, the weather shows on the sea too.
    EXPECT_GT(scenes::levelLook(5).waveHeight, scenes::levelLook(2).waveHeight);
    EXPECT_TRUE(scenes::levelLook(5).rain);
}

}  // namespace
}  // namespace tw::test

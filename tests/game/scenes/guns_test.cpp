// The three guns as a child meets them: chosen on the weapon selection, each is the one in the
// gunner's hands on foot, drawn as itself, and fires its own way while Fire is held.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/render/mesh_renderer.h"
#include "game/core/gun_table.h"
#include "game/models/guns.h"
#include "kits/weapons/weapon_controller.h"

#include "scenes_fixture.h"

namespace tw::test {
namespace {

class GunsTest : public ScenesTest {
protected:
    // From the weapon selection with every gun won: pages to gun `number`, selects it and
    // goes on into mission `level`, into play.
    void chooseAndPlay(int number, int level) {
        store().setInt(keys::kGunNumber, 3);
        store().setInt(keys::kCurrentLevel, level);
        load(scenes::kWeaponSelectScene);
        for (int n = 1; n < number; ++n) {
            press("leftBtn");  // the arrow that brings the next gun
            seconds(0.6f);
        }
        press("SelectBtn");
        ASSERT_TRUE(runUntil([&] { return sceneIndex() == scenes::kMissionScene; }, 4.0f));
        frames(2);
        beginPlay();
    }
};

TEST_F(GunsTest, TheChosenGunIsInTheHandsAndFiresItsOwnWay) {
    struct Fired {
        int shots = 0;
        float widest = 0.0f;  // degrees between a shot and the muzzle's line
        const Mesh* look = nullptr;
    };
    Fired fired[kGunCount + 1];
    for (int number = 1; number <= kGunCount; ++number) {
        SCOPED_TRACE("gun " + std::to_string(number));
        chooseAndPlay(number, 7);
        GameObject* rifle = runtime_.find("rifle");
        ASSERT_TRUE(rifle);
        auto& weapon = *rifle->getComponent<WeaponController>();
        EXPECT_EQ(weapon.weapons.front().name, gunInfo(number).name);
        auto* drawn = runtime_.find("rifleModel")->getComponent<MeshRenderer>();
        ASSERT_NE(drawn, nullptr);
        fired[number].look = drawn->mesh();
        EXPECT_EQ(fired[number].look, models::heldGun(number)->get().get());
        Fired& f = fired[number];
        weapon.onShot = [&f, &weapon](const ShotResult& shot) {
            const Vec3 line = weapon.muzzle->transform().forward();
            const float cosine = std::clamp(dot(normalize(shot.direction), line), -1.0f, 1.0f);
            f.widest = std::max(f.widest, std::acos(cosine) * 180.0f / 3.14159265f);
        };
        holdOn(1, "fireBtn");
        seconds(0.5f);  // the gunner turns to its aim first
        const int before = weapon.shotsFired();
        seconds(2.0f);
        f.shots = weapon.shotsFired() - before;
        lift(1);
        weapon.onShot = nullptr;
    }
    // Each its own look in the hands.
    const std::set<const Mesh*> looks{fired[1].look, fired[2].look, fired[3].look};
    EXPECT_EQ(looks.size(), 3u);
    EXPECT_EQ(looks.count(nullptr), 0u);
    // The drum gun rattles, the rifle fires steadily, the long rifle slowly: near its rate
    // for two seconds of fire held (a little less while the gunner turns to the next raider).
    for (int number = 1; number <= kGunCount; ++number) {
        const float expected = 2.0f * gunInfo(number).fireRate;
        EXPECT_GE(static_cast<float>(fired[number].shots), 0.75f * expected) << "gun " << number;
        EXPECT_LE(static_cast<float>(fired[number].shots), expected + 1.0f) << "gun " << number;
    }
    EXPECT_GT(fired[3].shots, fired[1].shots);
    EXPECT_GT(fired[1].shots, fired[2].shots);
    // Only the drum gun scatters its shots, and no wider than it should.
    EXPECT_LT(fired[1].widest, 0.05f);
    EXPECT_LT(fired[2].widest, 0.05f);
    EXPECT_GT(fired[3].widest, 0.5f);
    EXPECT_LE(fired[3].widest, gunInfo(3).spreadDegrees + 0.05f);
}

}  // namespace
}  // namespace tw::test

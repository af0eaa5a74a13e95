// The effects where a player meets them, in the game's own scenes: the main menu's backdrop,
// breathing Play button, mute button and tune; the level selection's blinking arrows and drag
// paging; the weapon selection's drag; the mission's music, floating things and glow.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/network.h"
#include "game/core/game_constants.h"
#include "game/core/scene_helpers.h"
#include "game/effects/blinking_effect.h"
#include "game/effects/breathing_effect.h"
#include "game/effects/drag_handler.h"
#include "game/effects/glow_pulse.h"
#include "game/effects/gull_flock.h"
#include "game/effects/music_loops.h"
#include "game/effects/mute_button.h"
#include "game/effects/voxel_buoyancy.h"
#include "game/menus/gun_selection.h"
#include "game/menus/level_handler.h"
#include "game/scenes/game_scenes.h"
#include "tests/game/effects/effects_fixture.h"

namespace tw::test {
namespace {

class SceneDressing : public EffectsTest {
protected:
    SceneDressing() {
        setReachability(Reachability::Unreachable);  // no feed fetch from tests
        scenes::addGameScenes(runtime_.sceneList());
    }
    ~SceneDressing() override { setReachability(Reachability::Detect); }

    void open(int index) {
        runtime_.loadScene(index);
        frames(3);
    }
    template <class T>
    T* on(const char* name) {
        return findComponent<T>(name);
    }
    AudioSource* music() { return on<AudioSource>("bgSound"); }
};

TEST_F(SceneDressing, MainMenuBreathesOverItsBackdropWithItsTuneAndMuteButton) {
    prefs::setInt(keys::kPrivacy, 2);  // consent given: the menu shows at once
    open(scenes::kMainMenuScene);
    ASSERT_NE(runtime_.find("menuBackdrop"), nullptr);
    ASSERT_NE(on<BreathingEffect>("PlayBtn"), nullptr);
    auto* gulls = runtime_.find("menuBackdrop")->getComponentInChildren<GullFlock>();
    ASSERT_NE(gulls, nullptr);
    EXPECT_GT(gulls->gulls().size(), 10u);
    ASSERT_NE(music(), nullptr);
    EXPECT_EQ(music()->clip(), musicLoop(MusicTune::Menu));
    EXPECT_EQ(music()->group, AudioGroup::Music);
    ASSERT_NE(on<MuteButton>("muteBtn"), nullptr);
    frames(20);
    EXPECT_NE(runtime_.find("PlayBtn")->transform().localScale().x, 1.0f);
}

TEST_F(SceneDressing, LevelPagesBlinkTheirWayOnAndPageByDragging) {
    open(scenes::kLevelSelectScene);
    auto* levels = runtime_.findObjectOfType<levelHandler>();
    ASSERT_NE(levels, nullptr);
    auto* left = on<BlinkingEffect>("leftBtn");
    auto* right = on<BlinkingEffect>("rightBtn");
    ASSERT_TRUE(left && right);
    bool rightDimmed = false, leftDimmed = false;
    for (int i = 0; i < 60; ++i) {
        frames(1);
        rightDimmed |= !right->isLit();
        leftDimmed |= !left->isLit();
    }
    EXPECT_TRUE(rightDimmed);  // a second page lies to the right
    EXPECT_FALSE(leftDimmed);  // none to the left

    seconds(1.5f);  // the newly unlocked buttons have slid in
    drag({1000, 380}, {500, 380});
    EXPECT_EQ(levels->rightCounter, 1);
    seconds(1.2f);  // the paging block after a change
    drag({300, 380}, {900, 380});
    EXPECT_EQ(levels->rightCounter, 0);
}

TEST_F(SceneDressing, GunOnItsStandPagesByDragging) {
    open(scenes::kWeaponSelectScene);
    auto* guns = runtime_.findObjectOfType<gunSelection>();
    ASSERT_NE(guns, nullptr);
    ASSERT_NE(on<DragHandler>("gunDragArea"), nullptr);
    drag({900, 420}, {400, 420});
    seconds(1.0f);
    EXPECT_EQ(guns->rightCounter, 1);
}

TEST_F(SceneDressing, BoatLevelPlaysItsTuneWithFloatingThingsAndGlowingMarkers) {
    prefs::setInt(keys::kCurrentLevel, 5);
    open(scenes::kMissionScene);
    ASSERT_NE(music(), nullptr);
    EXPECT_EQ(music()->clip(), musicLoop(MusicTune::Boat));
    GameObject* buoy = runtime_.find("buoyL1");
    ASSERT_NE(buoy, nullptr);
    ASSERT_NE(buoy->getComponent<VoxelBuoyancy>(), nullptr);
    GameObject* guard = runtime_.find("courseGuard1");
    ASSERT_NE(guard, nullptr);
    ASSERT_NE(guard->getComponent<VoxelBuoyancy>(), nullptr);
    ASSERT_NE(runtime_.find("buoyCheckpoint1"), nullptr);
    EXPECT_NE(runtime_.find("buoyCheckpoint1")->getComponent<GlowPulse>(), nullptr);
    ASSERT_NE(runtime_.find("driftCrate1"), nullptr);
    seconds(4.0f);
    // On the moving sea the crate floats at the waves, neither sunk nor flown off.
    const float y = runtime_.find("driftCrate1")->transform().position().y;
    EXPECT_GT(y, -1.0f);
    EXPECT_LT(y, 1.0f);
    EXPECT_GT(runtime_.find("driftCrate1")->getComponent<VoxelBuoyancy>()->submergedFraction(),
              0.1f);
}

}  // namespace
}  // namespace tw::test

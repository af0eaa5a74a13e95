// The effects where a player meets them, in the game's own scenes: the main menu's backdrop,
// breathing Play button, mute button, sound sliders and tune; the level selection's blinking arrows
// and drag paging; the weapon selection's drag and spinning gun; the mission's music, floating
// things and glow.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/network.h"
#include "engine/pointer/pointer_system.h"
#include "engine/ui/ui_layout.h"
#include "game/audio/music_loops.h"
#include "game/control/touch_control.h"
#include "game/core/game_constants.h"
#include "game/core/scene_helpers.h"
#include "game/effects/blinking_effect.h"
#include "game/effects/breathing_effect.h"
#include "game/effects/glow_pulse.h"
#include "game/effects/gull_flock.h"
#include "game/menus/gun_selection.h"
#include "game/menus/level_handler.h"
#include "game/scenes/game_scenes.h"
#include "game/sea/voxel_buoyancy.h"
#include "game/widgets/drag_handler.h"
#include "game/widgets/mute_button.h"
#include "game/widgets/volume_slider.h"
#include "kits/motion/move_and_rotate.h"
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

// The main menu's sound panel: two sliders a finger can hold (taller than 64 px), moved by a
// real touch. The sound follows the finger at once; the value is stored once, when it lifts.
TEST_F(SceneDressing, SoundSlidersFollowTheFingerAndRememberWhereTheyWereLeft) {
    prefs::setInt(keys::kPrivacy, 2);
    open(scenes::kMainMenuScene);
    const auto rectOf = [&](const char* name) {
        const GameObject* g = runtime_.find(name);
        EXPECT_NE(g, nullptr) << name << " is not on screen";
        return g ? ui::screenRect(*g).value_or(ui::Rect{}) : ui::Rect{};
    };
    const auto tap = [&](Vec2 at) {
        script().at(nextFrame()).touchBegin(2, at);
        script().at(nextFrame() + 1).touchEnd(2);
        frames(2);
    };
    tap(rectOf("SoundBtn").center());
    ASSERT_NE(runtime_.find("soundBox"), nullptr) << "the button opens the sound panel";
    auto* music = on<VolumeSlider>("musicSlider");
    ASSERT_NE(music, nullptr);
    EXPECT_FLOAT_EQ(music->value(), 1.0f) << "never set: full";

    const ui::Rect track = rectOf("musicSlider");
    EXPECT_GE(track.height, 64.0f);
    const ui::Rect knob = rectOf("musicSliderKnob");
    // Where the knob's centre stands at a quarter of its travel.
    const float quarter = track.x + 0.5f * knob.width + 0.25f * (track.width - knob.width);
    const int f = nextFrame();
    script().at(f).touchBegin(3, knob.center());
    script().at(f + 1).touchMove(3, {track.center().x, knob.center().y});
    script().at(f + 2).touchMove(3, {quarter, knob.center().y + 30.0f});  // a wobbly finger
    frames(3);
    auto& sound = runtime_.system<AudioSystem>();
    EXPECT_NEAR(sound.groupVolume(AudioGroup::Music), 0.25f, 0.01f) << "heard while dragging";
    EXPECT_NEAR(rectOf("musicSliderKnob").center().x, quarter, 1.0f) << "under the finger";
    EXPECT_FALSE(prefs::hasKey(keys::kMusicVolume)) << "stored when the finger lifts";
    script().at(nextFrame()).touchEnd(3);
    frames(1);
    EXPECT_EQ(prefs::getInt(keys::kMusicVolume), 25);
    EXPECT_NEAR(sound.groupVolume(AudioGroup::Music), 0.25f, 0.01f);
    EXPECT_FLOAT_EQ(sound.groupVolume(AudioGroup::Effects), 1.0f) << "the other one is apart";

    // A tap at the left end of the other slider silences the sounds.
    const ui::Rect effects = rectOf("effectsSlider");
    tap({effects.x + 4.0f, effects.center().y});
    EXPECT_EQ(prefs::getInt(keys::kSoundVolume), 0);
    EXPECT_FLOAT_EQ(sound.groupVolume(AudioGroup::Effects), 0.0f);

    // Closed and opened again, on the next visit too, the sliders stand where they were left.
    tap(rectOf("soundCloseBtn").center());
    EXPECT_EQ(runtime_.find("soundBox"), nullptr);
    open(scenes::kMainMenuScene);
    tap(rectOf("SoundBtn").center());
    ASSERT_NE(on<VolumeSlider>("musicSlider"), nullptr);
    EXPECT_FLOAT_EQ(on<VolumeSlider>("musicSlider")->value(), 0.25f);
    EXPECT_NEAR(rectOf("musicSliderKnob").center().x, quarter, 1.0f);
    EXPECT_FLOAT_EQ(on<VolumeSlider>("effectsSlider")->value(), 0.0f);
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

// A child's finger on the gun itself turns it; the same sideways drag beside the gun pages, as
// the arrows do. Both go through the real pointer path, as the program sets it up.
TEST_F(SceneDressing, AGunSpinsUnderTheFingerAndADragBesideItPages) {
    runtime_.system<PointerSystem>();
    open(scenes::kWeaponSelectScene);
    auto* guns = runtime_.findObjectOfType<gunSelection>();
    ASSERT_NE(guns, nullptr);
    GameObject* gun = runtime_.find("gun1");
    ASSERT_NE(gun, nullptr);
    ASSERT_NE(gun->getComponent<TouchControl>(), nullptr);
    auto* ownTurn = gun->getComponent<MoveAndRotate>();
    ASSERT_NE(ownTurn, nullptr);
    EXPECT_TRUE(ownTurn->enabled()) << "the gun turns slowly by itself";
    seconds(1.0f);  // the newly unlocked first gun has glided onto its stand

    const auto touchDrag = [&](Vec2 from, Vec2 to) {
        const int f = nextFrame();
        script().at(f).touchBegin(1, from);
        script().at(f + 1).touchMove(1, from + (to - from) * 0.5f);
        script().at(f + 2).touchMove(1, to);
        script().at(f + 3).touchEnd(1);
        frames(4);
    };
    const float before = gun->transform().eulerAngles().y;
    touchDrag(kCentre, kCentre - Vec2{300.0f, 0.0f});
    EXPECT_GT(std::fabs(deltaAngle(before, gun->transform().eulerAngles().y)), 20.0f)
        << "the drag on the gun spins it";
    EXPECT_FALSE(ownTurn->enabled()) << "its own turn waits while a child handles it";
    seconds(1.0f);
    EXPECT_EQ(guns->rightCounter, 0) << "a drag on the gun never pages";
    // The thin gun is easy to hit: a finger a little above it still turns it.
    const float again = gun->transform().eulerAngles().y;
    touchDrag(kCentre + Vec2{0.0f, 45.0f}, kCentre + Vec2{300.0f, 45.0f});
    EXPECT_GT(std::fabs(deltaAngle(again, gun->transform().eulerAngles().y)), 20.0f);
    seconds(1.0f);
    EXPECT_EQ(guns->rightCounter, 0);

    touchDrag({900, 420}, {400, 420});
    seconds(1.0f);
    EXPECT_EQ(guns->rightCounter, 1) << "beside the gun the drag pages";
    seconds(4.0f);
    EXPECT_TRUE(ownTurn->enabled()) << "the first gun's own turn came back";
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

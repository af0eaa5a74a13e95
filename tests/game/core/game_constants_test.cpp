/*
 * Pins down the game's stored keys and the helpers that read and write them, load scenes and play
 * the button sound. Most tests share a fixture whose runtime lists four empty scenes; they call a
 * helper, then look at the settings store or the active scene, with frames run after each load
 * before the index is read. The persistence test builds its own runtimes instead, because it has
 * to close one and open another on the same folder.
 */
#include "game/core/game_constants.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/platform/settings_store.h"
#include "tests/support/runtime_fixture.h"

namespace tw::test {
namespace {

class GameConstantsTest : public RuntimeTest {
protected:
    GameConstantsTest() {
        for (int i = 0; i < 4; ++i) {
            runtime_.sceneList().add("scene" + std::to_string(i), [](Scene&) {});
        }
    }
    SettingsStore& store() { return runtime_.settings(); }
};

TEST_F(GameConstantsTest, KeyNamesAndSwitchesAreTheSaveFormat) {
    // These strings are what saved games hold; changing one loses players' progress.
    EXPECT_EQ(gameConstants::currentLevel, "currentLevel");
    EXPECT_EQ(gameConstants::Level, "Level");
    EXPECT_EQ(gameConstants::gun, "gunNumber");
    EXPECT_EQ(gameConstants::privacyString, "Privacy");
    EXPECT_EQ(gameConstants::rateText, "rate");
    EXPECT_EQ(gameConstants::increaseCurrentLevel, "increaseCrLevel");
    EXPECT_STREQ(keys::kLevelPassed, "levelPassed");
    EXPECT_STREQ(keys::kConsentSet, "ConsentSet");
    EXPECT_STREQ(keys::kSwipeUp, "SwipeUp");
    EXPECT_STREQ(keys::kHover2, "hover2");
    EXPECT_STREQ(keys::kHover3, "hover3");
    EXPECT_STREQ(keys::kAnim, "anim");
    EXPECT_TRUE(gameConstants::playBgSound);
    EXPECT_TRUE(gameConstants::showAds);
}

TEST_F(GameConstantsTest, PrivacyCheckIsTrueOnlyForTwo) {
    EXPECT_FALSE(gameConstants::privacyCheck());  // first run: every key reads 0
    // 3 rules out a test for "at least 2", and -2 rules out one that ignores the sign.
    const std::pair<int, bool> cases[] = {{1, false}, {2, true}, {3, false}, {-2, false}};
    for (auto [stored, expected] : cases) {
        store().setInt("Privacy", stored);
        EXPECT_EQ(gameConstants::privacyCheck(), expected) << stored;
    }
}

TEST_F(GameConstantsTest, StoredWritesLandUnderTheirKeys) {
    gameConstants::setPrivacy(2);  // absent: 1 first, then 2
    EXPECT_EQ(store().getInt("Privacy"), 2);
    gameConstants::unlockGun(3);
    gameConstants::unlockGun(2);  // a plain overwrite, not a maximum
    EXPECT_EQ(store().getInt("gunNumber"), 2);
    gameConstants::setRateUs(2);
    EXPECT_EQ(store().getInt("rate"), 2);
}

TEST_F(GameConstantsTest, RelativeLoadersUseTheSceneListNeighbours) {
    runtime_.loadScene(2);
    frames(1);
    gameConstants::loadNextLevel(runtime_.activeSceneIndex());
    frames(1);
    EXPECT_EQ(runtime_.activeSceneIndex(), 3);
    gameConstants::loadSpecificScene(1);
    frames(1);
    // The frame before this has made scene 1 active, so the loader is given 1 and goes to 0.
    gameConstants::loadPreviousScene(runtime_.activeSceneIndex());
    frames(1);
    EXPECT_EQ(runtime_.activeSceneIndex(), 0);
    AsyncHandle op = gameConstants::loadNextLevelwithAsync(0);
    frames(10);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(runtime_.activeSceneIndex(), 1);
}

TEST(SavedProgress, SurvivesReopeningTheStore) {
    // The folder outlives both runtimes, and the inner blocks end the first before the second
    // opens the same store.
    const TempFolder folder;
    {
        Runtime rt(RuntimeTest::makeDef(folder.path()));
        prefs::setInt(gameConstants::currentLevel, 4);
        gameConstants::unlockGun(2);
    }
    {
        Runtime rt(RuntimeTest::makeDef(folder.path()));
        EXPECT_EQ(prefs::getInt(gameConstants::currentLevel), 4);
        EXPECT_EQ(prefs::getInt(gameConstants::gun), 2);
        // Never written, so it reads 0; this also shows that currentLevel and Level are separate
        // keys.
        EXPECT_EQ(prefs::getInt(gameConstants::Level), 0);
    }
}

TEST_F(GameConstantsTest, ButtonSoundPlaysTheSourceOnBtnSound) {
    gameConstants::playBtnSound();  // no "btnSound" in the scene: nothing, and no crash
    GameObject& button = scene().create("btnSound");
    // With playOnAwake off, only playBtnSound() can have started the source. No frame runs before
    // the last check, so the 0.2 s tone cannot have finished.
    auto& sound = button.addComponent<AudioSource>(
        AudioSourceDef{.clip = AudioClip::tone(440.0f, 0.2f), .playOnAwake = false});
    frames(1);
    EXPECT_FALSE(sound.isPlaying());
    gameConstants::playBtnSound();
    EXPECT_TRUE(sound.isPlaying());
}

}  // namespace
}  // namespace tw::test

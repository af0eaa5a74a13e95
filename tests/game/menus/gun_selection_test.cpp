/*
 * Drives the weapon screen by calling its handler directly, then reads the outcome from which
 * objects show, the button sound, the stored values and the active scene. Each test opens the
 * screen first, which rebuilds it and renews the fixture's references; stored values are set
 * before that. Browsing is timed, so waits between presses are part of what is tested.
 */
#include "game/menus/gun_selection.h"

#include <gtest/gtest.h>

#include "game/core/game_manager.h"
#include "tests/game/menus/menu_fixture.h"

namespace tw::test {
namespace {

class WeaponSelectionTest : public MenuTest {
protected:
    gunSelection& guns() { return *guns_; }
    // The gun whose display shows, 0-based; -1 unless exactly one shows.
    int onShow() {
        // A second visible display ends the search with -1, so a gun left showing after browsing
        // cannot pass for the right one.
        int found = -1;
        for (int i = 0; i < 3; ++i) {
            if (!shown(guns().hoverBoards[static_cast<std::size_t>(i)])) continue;
            if (found >= 0) return -1;
            found = i;
        }
        return found;
    }
    // Goes upwards only; a gun at or below the current one needs no press. The half second lets
    // the block after each press run out. The counter stops at 2, so a larger number would loop
    // for ever.
    void browseTo(int gun) {
        while (guns().rightCounter < gun) {
            guns().up();
            seconds(0.5f);
        }
    }
    // Index 0 belongs to the second gun and 1 to the third; the first gun has no warning.
    bool warning(int i) { return shown(guns().warnings[static_cast<std::size_t>(i)]); }
};

TEST_F(WeaponSelectionTest, AFreshStoreUnlocksTheFirstGun) {
    open(kGuns);
    EXPECT_EQ(store().getInt("gunNumber"), 1);
    EXPECT_FALSE(shown(guns().unlockBtn));
    EXPECT_FALSE(interactable(rightBtn_));
    EXPECT_TRUE(interactable(leftBtn_));
    EXPECT_EQ(onShow(), 0);
    // The builder leaves the music silent at volume 0.3 with no clip of this screen, so these
    // three checks show that opening the screen set them.
    EXPECT_EQ(music_->clip(), guns().bgMainSound);
    EXPECT_TRUE(music_->isPlaying());
    EXPECT_FLOAT_EQ(music_->volume, 1.0f);
}

TEST_F(WeaponSelectionTest, UnlockedGunsAreChosenAndLockedOnesWarnForTwoSeconds) {
    struct Case {
        int storedGuns;
        int gun;      // 0-based
        int warning;  // -1: chosen
    };
    // A gun is chosen when its 0-based index is below the stored count; otherwise the warning is
    // the index less one. With 1 stored, gun 2 gives warning 1; with 3 stored, gun 2 is chosen.
    const Case cases[] = {{1, 0, -1}, {1, 1, 0},  {1, 2, 1},  {2, 1, -1},
                          {2, 2, 1},  {3, 0, -1}, {3, 1, -1}, {3, 2, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("gunNumber " + std::to_string(c.storedGuns) + ", gun " +
                     std::to_string(c.gun + 1));
        store().setInt("gunNumber", c.storedGuns);
        // Reset for each case, so that a gun chosen in an earlier one is not taken for this one's
        // result.
        GameManager::Instance().gunNum = 1;
        open(kGuns);
        browseTo(c.gun);
        EXPECT_EQ(onShow(), c.gun);
        guns().selectGun();
        EXPECT_TRUE(clicked());
        if (c.warning >= 0) {
            EXPECT_TRUE(warning(c.warning));
            EXPECT_FALSE(warning(1 - c.warning));
            EXPECT_FALSE(guns().selected);
            EXPECT_EQ(GameManager::Instance().gunNum, 1);
            // The two waits bracket the limit: still shown at 1.96 s, gone by 2.02 s.
            seconds(1.96f);
            EXPECT_TRUE(warning(c.warning));
            seconds(0.06f);
            EXPECT_FALSE(warning(c.warning));
            EXPECT_EQ(runtime_.activeSceneIndex(), kGuns);
            continue;
        }
        EXPECT_EQ(GameManager::Instance().gunNum, c.gun + 1);
        EXPECT_TRUE(guns().selected);
        EXPECT_TRUE(gunAnimators_[static_cast<std::size_t>(c.gun)]->getBool("win"));
        EXPECT_TRUE(yeah_->isPlaying());
        // Browsing and back do nothing until the next scene comes 2 s later.
        guns().up();
        guns().down();
        guns().back();
        // The earlier clicked() stopped the sound, so a back() that got through would be heard
        // here.
        EXPECT_FALSE(clicked());
        EXPECT_EQ(onShow(), c.gun);
        seconds(1.96f);
        EXPECT_EQ(runtime_.activeSceneIndex(), kGuns);
        seconds(0.1f);
        EXPECT_EQ(runtime_.activeSceneIndex(), kMission);
    }
}

TEST_F(WeaponSelectionTest, BrowsingIsBlockedForHalfASecondAndAtEachEnd) {
    open(kGuns);
    struct Step {
        const char* what;
        void (gunSelection::*press)();
        float thenWait;
        int gun;
        bool lock;  // the lock indicator over the gun on show, with one gun unlocked
    };
    // The waits add up across rows. The refused press comes 0.3 s after the first up, and 0.25 s
    // later the next up works, so a refused press does not restart the block. The lock also lags
    // behind the gun: hidden at 0.3 s, shown by 0.55 s.
    const Step steps[] = {
        // At the start "rightBtn" is only made not interactable: a caller that is no arrow
        // (a drag over the gun) still meets the end.
        {"down at the start", &gunSelection::down, 0.55f, 0, false},
        {"up", &gunSelection::up, 0.3f, 1, false},
        {"up within the block", &gunSelection::up, 0.25f, 1, true},
        {"up", &gunSelection::up, 0.55f, 2, true},
        {"up on the last gun", &gunSelection::up, 0.0f, 2, true},
        {"down", &gunSelection::down, 0.55f, 1, true},
        {"down", &gunSelection::down, 0.55f, 0, false},
        {"down on the first gun", &gunSelection::down, 0.0f, 0, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        (guns().*s.press)();
        seconds(s.thenWait);
        EXPECT_EQ(onShow(), s.gun);
        EXPECT_EQ(shown(guns().gunLock), s.lock);
        EXPECT_EQ(interactable(leftBtn_), s.gun < 2);   // calls up
        EXPECT_EQ(interactable(rightBtn_), s.gun > 0);  // calls down
    }
}

TEST_F(WeaponSelectionTest, TheLockFollowsTheStoredGunCount) {
    store().setInt("gunNumber", 2);
    open(kGuns);
    const std::pair<int, bool> shownAt[] = {{1, false}, {2, true}};
    for (auto [gun, lock] : shownAt) {
        // The pairs must ascend, since browseTo never goes down.
        browseTo(gun);
        EXPECT_EQ(shown(guns().gunLock), lock) << gun;
    }
}

TEST_F(WeaponSelectionTest, BackReturnsToThePreviousScene) {
    open(kGuns);
    // Only the weapon screen was opened here, so "previous" means the scene one lower in build
    // order, not the last one visited.
    guns().back();
    EXPECT_TRUE(clicked());
    frames(1);
    EXPECT_EQ(runtime_.activeSceneIndex(), kLevels);
}

}  // namespace
}  // namespace tw::test

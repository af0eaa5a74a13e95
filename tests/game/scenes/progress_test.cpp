// What winning brings, as a child meets it: every level stays open; each won level's tile says
// "Won"; any four different levels won bring the second gun, all eight the third, with the
// news on the win popup; the weapon selection's lock says what wins a gun. A store from
// before the wins were kept reads as nothing won.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/text.h"
#include "engine/ui/ui_layout.h"
#include "game/core/level_table.h"
#include "scenes_fixture.h"

namespace tw::test {
namespace {

class ProgressTest : public ScenesTest {
protected:
    // Whether `name` is drawn now (active, on an enabled canvas).
    bool drawn(const std::string& name) {
        for (const ui::UiNode& n : ui::layoutUi(runtime_))
            if (n.object->name() == name) return true;
        return false;
    }
    std::string drawnText(const std::string& name) {
        for (const ui::UiNode& n : ui::layoutUi(runtime_)) {
            if (n.object->name() != name) continue;
            const auto* text = n.object->getComponent<ui::Text>();
            return text ? text->text : std::string();
        }
        return {};
    }
    // Plays `level` from its story to the win popup; the finish of a course and the last
    // kill of a fight end a mission the same way (the win flag raised, then the win).
    void win(int level) {
        startMission(level);
        beginPlay();
        controller()->gameWin = true;
        controller()->hideControls();
        controller()->gameWinFunc();
        frames(2);
        ASSERT_TRUE(drawn(level < kLevelCount ? "winPopup" : "finalWinPopup"));
    }
    int guns() { return store().getInt(keys::kGunNumber); }
    // The tiles of the level selection that show "Won", as a string of the level numbers.
    std::string wonTiles() {
        load(scenes::kLevelSelectScene);
        std::string won;
        for (int page = 0; page < 2; ++page) {
            if (page == 1) {
                press("rightBtn");
                seconds(1.2f);  // the page slides in and its tiles settle
            }
            for (int level = page * 4 + 1; level <= page * 4 + 4; ++level)
                if (drawn("level" + std::to_string(level) + "Won")) won += std::to_string(level);
        }
        return won;
    }
};

TEST_F(ProgressTest, FourWonLevelsBringTheSecondGunAndAllEightTheThird) {
    // A store of an earlier version: every level opened, one gun, no wins kept.
    store().setInt(keys::kLevel, 8);
    store().setInt(keys::kGunNumber, 1);
    EXPECT_EQ(wonTiles(), "");

    // Three different levels, one of them twice: still the first gun only.
    for (int level : {2, 1, 2, 3}) {
        SCOPED_TRACE("level " + std::to_string(level));
        win(level);
        EXPECT_EQ(guns(), 1);
        EXPECT_FALSE(drawn("gunMsg"));
    }
    // The fourth different level brings the second gun, and says so.
    win(6);
    EXPECT_EQ(guns(), 2);
    EXPECT_EQ(drawnText("gunMsgText"), "New gun unlocked!");
    EXPECT_EQ(wonTiles(), "1236");
    EXPECT_EQ(store().getInt(keys::kLevel), 8) << "every level stays open";

    for (int level : {4, 5, 7}) {
        win(level);
        EXPECT_EQ(guns(), 2);
        EXPECT_FALSE(drawn("gunMsg"));
    }
    // The last of the eight brings the third.
    win(8);
    EXPECT_EQ(guns(), 3);
    EXPECT_TRUE(drawn("gunMsg"));
    EXPECT_EQ(wonTiles(), "12345678");
}

TEST_F(ProgressTest, TheLockSaysWhatWinsTheGunAndHowFarTheChildIs) {
    store().setInt(keys::kGunNumber, 1);
    win(1);
    load(scenes::kWeaponSelectScene);
    EXPECT_FALSE(drawn("gunLock")) << "the first gun is there from the start";
    press("leftBtn");  // the arrow that brings the next gun
    seconds(0.6f);
    EXPECT_EQ(drawnText("gunLockText"), "Win 4 levels");
    press("SelectBtn");
    EXPECT_EQ(drawnText("warningText"), "Win 4 levels for this gun. You won 1.");
    seconds(2.5f);
    press("leftBtn");
    seconds(0.6f);
    EXPECT_EQ(drawnText("gunLockText"), "Win all 8 levels");
}

// Guns won under the older rule stay won: a win never takes a gun away.
TEST_F(ProgressTest, AWinNeverTakesAGunAway) {
    store().setInt(keys::kGunNumber, 3);
    win(5);
    EXPECT_EQ(guns(), 3);
    EXPECT_FALSE(drawn("gunMsg"));
}

}  // namespace
}  // namespace tw::test

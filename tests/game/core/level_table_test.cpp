#include "game/core/level_table.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "kits/minimap/mini_map.h"
#include "kits/weapons/combat_hooks.h"
#include "kits/weapons/damage_receiver.h"
#include "kits/weapons/tank.h"
#include "tests/support/runtime_fixture.h"

namespace tw::test {
namespace {

TEST(LevelTable, EachLevelsModeStoryPathAndAnnouncement) {
    struct Row {
        int level;
        ControlMode mode;
        int story;
        bool opening;
        int path;
        float speed;
        int announcement;
    };
    const Row rows[] = {
        {1, ControlMode::OnFoot, 0, true, -1, 0.0f, -1},
        {2, ControlMode::BoatDriver, 1, false, -1, 0.0f, -1},
        {3, ControlMode::FirstPerson, 2, false, 0, 0.0f, -1},
        {4, ControlMode::OnFoot, 0, false, -1, 0.0f, 0},
        {5, ControlMode::BoatDriver, 1, false, -1, 0.0f, -1},
        {6, ControlMode::FirstPerson, 2, false, 1, 5.0f, -1},
        {7, ControlMode::OnFoot, 0, false, -1, 0.0f, -1},
        {8, ControlMode::BoatDriver, 1, false, -1, 0.0f, 1},
        // Numbers that are no level: no mode, the last story, nothing else.
        {0, ControlMode::None, 2, false, -1, 0.0f, -1},
        {9, ControlMode::None, 2, false, -1, 0.0f, -1},
        {-3, ControlMode::None, 2, false, -1, 0.0f, -1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE("level " + std::to_string(r.level));
        const LevelInfo& info = levelInfo(r.level);
        EXPECT_EQ(info.number, r.level >= 1 && r.level <= kLevelCount ? r.level : 0);
        EXPECT_EQ(info.mode, r.mode);
        EXPECT_EQ(info.storyIndex, r.story);
        EXPECT_EQ(info.openingAnimation, r.opening);
        EXPECT_EQ(info.boatPath, r.path);
        EXPECT_FLOAT_EQ(info.boatPathSpeed, r.speed);
        EXPECT_EQ(info.announcement, r.announcement);
    }
}

// A goal a child reads at a glance, and true to the table: a fight's goal names its kill
// target, a course's does not (its target is out of reach on purpose).
TEST(LevelTable, EachLevelHasAShortGoalThatNamesItsTarget) {
    for (int level = 1; level <= kLevelCount; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const LevelInfo& info = levelInfo(level);
        const std::string goal = info.goal;
        EXPECT_FALSE(goal.empty());
        EXPECT_LE(goal.size(), 44u) << goal;
        if (!info.course) {
            EXPECT_NE(goal.find(std::to_string(info.killTarget)), std::string::npos) << goal;
        } else {
            EXPECT_EQ(goal.find(std::to_string(kCourseKillTarget)), std::string::npos) << goal;
        }
    }
    EXPECT_EQ(std::string(levelInfo(0).goal), "");
}

TEST(LevelTable, TheLevelAfterStaysWithinTheLevels) {
    const struct {
        int level, after;
    } cases[] = {{1, 2}, {7, 8}, {8, 8}, {9, 8}, {INT_MAX, 8}, {0, 1}, {-3, 1}, {INT_MIN, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(levelAfter(c.level), c.after) << c.level;
}

TEST(LevelTable, ReachingALevelUnlocksWhatItShould) {
    for (int highest = -1; highest <= 10; ++highest) {
        SCOPED_TRACE("highest level " + std::to_string(highest));
        const LevelReward reward = rewardForReaching(highest);
        EXPECT_EQ(reward.endsSwipeTutorial, highest == 4);
        EXPECT_EQ(reward.unlocksGun, highest == 5 ? 2 : highest == 9 ? 3 : 0);
    }
}

// The game's answer to the combat kits, as the mission's hooks give it: the stored level
// decides which deaths count.
class LevelRules : public CombatHooks {
public:
    int level = 0;
    int kills = 0;
    bool killCounts(const GameObject& victim) const override {
        return levelCountsKill(level, victim);
    }
    void addKill() override { ++kills; }
};

class LevelKillTest : public RuntimeTest {
protected:
    LevelKillTest() : rules_(std::make_shared<LevelRules>()) { Combat::setHooks(rules_); }
    std::shared_ptr<LevelRules> rules_;
};

// Where the victim's map icon sits, if it has one.
enum class Icon { None, OnIt, Below, BelowInactive, OnRootOnly };

TEST_F(LevelKillTest, WhichDeathsCountOnWhichLevel) {
    struct Case {
        int level;
        Icon icon;
        bool counts;
    };
    const Case cases[] = {
        // Boat-driving levels: every death counts, icon or not.
        {2, Icon::None, true},
        {5, Icon::OnIt, true},
        {8, Icon::None, true},
        // First-person levels: only a victim carrying an icon, on it or below, active or not.
        {3, Icon::OnIt, true},
        {3, Icon::None, false},
        {6, Icon::Below, true},
        {6, Icon::BelowInactive, true},
        {3, Icon::OnRootOnly, false},
        // On-foot levels and numbers that are no level: none counts here.
        {1, Icon::OnIt, false},
        {4, Icon::OnIt, false},
        {7, Icon::None, false},
        {0, Icon::OnIt, false},
        {9, Icon::None, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " icon " +
                     std::to_string(static_cast<int>(c.icon)));
        GameObject& root = scene().create({.name = "boat", .tag = "Enemy"});
        GameObject& hull = scene().create({.name = "hull", .parent = &root});
        if (c.icon == Icon::OnIt) hull.addComponent<MapIcon>();
        if (c.icon == Icon::OnRootOnly) root.addComponent<MapIcon>();
        if (c.icon == Icon::Below || c.icon == Icon::BelowInactive) {
            GameObject& icon =
                scene().create({.name = "icon", .active = c.icon == Icon::Below, .parent = &hull});
            icon.addComponent<MapIcon>();
        }
        EXPECT_EQ(levelCountsKill(c.level, hull), c.counts);

        // Through the real receiver and tank: one kill per death when it counts.
        rules_->level = c.level;
        rules_->kills = 0;
        auto& receiver = hull.addComponent<DamageReceiver>();
        receiver.destroyOnDeath = false;
        receiver.hitPoints = 10;
        receiver.applyDamage(10);
        receiver.applyDamage(10);  // the dead body: no second kill
        EXPECT_EQ(rules_->kills, c.counts ? 1 : 0);
        destroy(root);
        frames(1);
    }

    // A tank counts by the same rule, whatever its tag.
    for (int level : {1, 3, 5}) {
        SCOPED_TRACE("tank on level " + std::to_string(level));
        rules_->level = level;
        rules_->kills = 0;
        auto& tank = scene().create("tank").addComponent<Tank>();
        tank.destroyOnDeath = false;
        tank.hitPoints = 5;
        tank.applyDamage(5, nullptr);
        EXPECT_EQ(rules_->kills, level == 5 ? 1 : 0);
        destroy(tank.gameObject());
        frames(1);
    }
}

}  // namespace
}  // namespace tw::test

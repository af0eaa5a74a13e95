/*
 * Builds the level table at compile time and answers lookups from it. A base builder sets the mode
 * and its usual choices, wrappers add an opening or announcement, and fight or course adds what
 * wins the level. The kill rule is then read back through levelInfo, so numbers outside the table
 * fall to the same empty entry everywhere.
 */
#include "game/core/level_table.h"

#include <array>

#include "engine/core/game_object.h"
#include "kits/minimap/mini_map.h"

namespace tw {

namespace {

// Leaves kills at None, so levelCountsKill is false for levels 1, 4 and 7.
constexpr LevelInfo onFoot(int number) {
    return {.number = number, .mode = ControlMode::OnFoot, .storyIndex = 0};
}
constexpr LevelInfo boatDriver(int number) {
    return {.number = number,
            .mode = ControlMode::BoatDriver,
            .kills = KillRule::Every,
            .storyIndex = 1};
}
// Level 3 leaves speed at 0, which sets no speed on the path follower; level 6 gives 5.
constexpr LevelInfo firstPerson(int number, int path, float speed = 0.0f) {
    return {.number = number,
            .mode = ControlMode::FirstPerson,
            .kills = KillRule::WithMapIcon,
            .storyIndex = 2,
            .boatPath = path,
            .boatPathSpeed = speed};
}
// Works on a copy and changes one field, so wrappers can be nested without undoing each other.
constexpr LevelInfo withOpening(LevelInfo info) {
    info.openingAnimation = true;
    return info;
}
constexpr LevelInfo withAnnouncement(LevelInfo info, int index) {
    info.announcement = index;
    return info;
}

// A mission won by `killTarget` kills within `seconds`; `goal` says so to the child.
constexpr LevelInfo fight(LevelInfo info, int killTarget, float seconds, const char* goal) {
    info.killTarget = killTarget;
    info.seconds = seconds;
    info.goal = goal;
    return info;
}
// A mission won at the finish of its course within `seconds`.
constexpr LevelInfo course(LevelInfo info, float seconds, const char* goal) {
    info.course = true;
    info.killTarget = kCourseKillTarget;
    info.seconds = seconds;
    info.goal = goal;
    return info;
}

constexpr LevelInfo kNoLevel{};

// Entries are found by position, not by their number field, so they must stay in level order. A
// missing last entry would still compile and read as number 0.
constexpr std::array<LevelInfo, kLevelCount> kLevels{
    fight(withOpening(onFoot(1)), 4, 240.0f, "Stop the 4 raiders on your ship"),
    fight(boatDriver(2), 3, 300.0f, "Sink 3 patrol boats"),
    fight(firstPerson(3, 0), 5, 300.0f, "Stop 5 boats and helicopters"),
    course(withAnnouncement(onFoot(4), 0), 540.0f, "Ride through all 6 gates"),
    course(boatDriver(5), 300.0f, "Drive through all 6 buoy gates"),
    fight(firstPerson(6, 1, 5.0f), 6, 300.0f, "Stop 6 enemies round the island"),
    fight(onFoot(7), 7, 300.0f, "Stop 7 guards and keep the one in pink safe"),
    course(withAnnouncement(boatDriver(8), 1), 360.0f,
           "Sink the fort's 5 guards, then pass its gate"),
};

}  // namespace

const LevelInfo& levelInfo(int level) {
    if (level < 1 || level > kLevelCount) return kNoLevel;
    return kLevels[static_cast<std::size_t>(level - 1)];
}

// The bound is tested before adding: 7 gives 8, while 8 and the largest int both give 8.
int levelAfter(int level) {
    if (level < 1) return 1;
    return level < kLevelCount ? level + 1 : kLevelCount;
}

bool levelCountsKill(int level, const GameObject& victim) {
    switch (levelInfo(level).kills) {
        case KillRule::Every:
            return true;
        case KillRule::WithMapIcon:
            return victim.getComponentInChildren<MapIcon>(true) != nullptr;
        case KillRule::None:
            break;
    }
    return false;
}

LevelReward rewardForReaching(int highestLevel) {
    // Matches exact values, not thresholds: 6 brings nothing, even if 5 was never passed in.
    switch (highestLevel) {
        case 4:
            return {.endsSwipeTutorial = true};
        case 5:
            return {.unlocksGun = 2};
        case 9:
            return {.unlocksGun = 3};
        default:
            return {};
    }
}

}  // namespace tw

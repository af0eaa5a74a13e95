// The per-level facts of the eight missions, in one table: control mode, what wins the
// mission, the kill target and the clock. The mission scene configures the controller from
// it; tests and the program's trace read it.
#pragma once

#include <array>
#include <string_view>

namespace tw::scenes {

enum class LevelMode : int { OnFoot = 0, Boat = 1, FirstPerson = 2 };

struct LevelFacts {
    int number = 0;  // 1..8
    LevelMode mode = LevelMode::OnFoot;
    // A course is won at its finish; its kill target is out of reach, so kills never win it.
    bool course = false;
    int killTarget = 0;
    float seconds = 0.0f;  // the countdown; 0: no clock
    std::string_view mission;
};

inline constexpr int kLevelCount = 8;
// Kill target of the course levels: more enemies than any course holds.
inline constexpr int kCourseTarget = 999;

inline constexpr std::array<LevelFacts, kLevelCount> kLevels = {{
    {1, LevelMode::OnFoot, false, 4, 240.0f, "troops land on the battleship"},
    {2, LevelMode::Boat, false, 3, 300.0f, "patrol boats between the islands"},
    {3, LevelMode::FirstPerson, false, 5, 300.0f, "boats and helicopters round the carrier"},
    {4, LevelMode::OnFoot, true, kCourseTarget, 300.0f, "deck assault and board course"},
    {5, LevelMode::Boat, true, kCourseTarget, 300.0f, "buoy course past the whirlpool"},
    {6, LevelMode::FirstPerson, false, 6, 300.0f, "tanks on the island"},
    {7, LevelMode::OnFoot, false, 4, 300.0f, "prison escape on the harbour"},
    {8, LevelMode::Boat, true, kCourseTarget, 360.0f, "the final course and battle"},
}};

// The facts of `level` (1..8); level 1's for anything outside.
constexpr const LevelFacts& levelFacts(int level) {
    return kLevels[static_cast<std::size_t>(level >= 1 && level <= kLevelCount ? level - 1 : 0)];
}

}  // namespace tw::scenes

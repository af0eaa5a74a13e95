#include "game/core/progress.h"

#include <algorithm>
#include <bit>
#include <string>

#include "game/core/game_constants.h"
#include "game/core/level_table.h"
#include "game/core/stored_keys.h"

namespace tw {

namespace {

constexpr unsigned kAllLevels = (1u << kLevelCount) - 1u;

// The stored bits of the levels won; bits beyond the levels (a store written by hand or by
// a later version with more levels) are not counted.
unsigned wonBits() {
    return static_cast<unsigned>(prefs::getInt(keys::kLevelsWon)) & kAllLevels;
}

}  // namespace

int winsForGun(int number) {
    switch (number) {
        case 2:
            return 4;
        case 3:
            return kLevelCount;
        default:
            return 0;
    }
}

int gunsForWins(int levelsWonCount) {
    if (levelsWonCount >= winsForGun(3)) return 3;
    if (levelsWonCount >= winsForGun(2)) return 2;
    return 1;
}

bool levelWon(int level) {
    if (level < 1 || level > kLevelCount) return false;
    return (wonBits() & (1u << (level - 1))) != 0;
}

int levelsWonCount() {
    return std::popcount(wonBits());
}

int recordLevelWon(int level) {
    if (level < 1 || level > kLevelCount) return 0;
    prefs::setInt(keys::kLevelsWon, static_cast<int>(wonBits() | (1u << (level - 1))));
    const int guns = gunsForWins(levelsWonCount());
    // The first gun is there from the start (the weapon selection stores it), not won.
    if (guns < 2 || guns <= prefs::getInt(keys::kGunNumber)) return 0;
    gameConstants::unlockGun(guns);
    return guns;
}

int starsForWin(float healthLeft, float clockLeft) {
    int stars = 1;
    if (healthLeft >= 0.5f) ++stars;
    if (clockLeft >= 1.0f / 3.0f) ++stars;
    return stars;
}

namespace {

std::string starsKey(int level) {
    return keys::kStarsPrefix + std::to_string(level);
}

}  // namespace

int bestStars(int level) {
    if (level < 1 || level > kLevelCount) return 0;
    return std::clamp(prefs::getInt(starsKey(level)), 0, 3);
}

void recordStars(int level, int stars) {
    if (level < 1 || level > kLevelCount) return;
    stars = std::clamp(stars, 1, 3);
    if (stars > bestStars(level)) prefs::setInt(starsKey(level), stars);
}

const char* gunLockWords(int number) {
    switch (number) {
        case 2:
            return "Win 4 levels";
        case 3:
            return "Win all 8 levels";
        default:
            return "";
    }
}

}  // namespace tw

// gameConstants: the names of the stored keys, the two global switches, and the scene-loading
// and button-sound operations. Static members only; it keeps no state besides its constants.
#pragma once

#include <string>

#include "engine/base/async_operation.h"
#include "game/core/stored_keys.h"

namespace tw {

class gameConstants {
public:
    static inline const std::string currentLevel = keys::kCurrentLevel;
    static inline const std::string Level = keys::kLevel;
    static inline const std::string gun = keys::kGunNumber;
    // Switch for the button sound and the background-music volume changes.
    static inline const bool playBgSound = true;
    // Switch for every advert request (banner, full-screen advert).
    static inline const bool showAds = true;
    static inline const std::string privacyString = keys::kPrivacy;
    static inline const std::string rateText = keys::kRate;
    static inline const std::string increaseCurrentLevel = keys::kIncreaseCurrentLevel;

    // Loads build index currentLevelNum + 1 at the end of this frame.
    static void loadNextLevel(int currentLevelNum);
    // Loads build index currentLevelNum - 1 at the end of this frame.
    static void loadPreviousScene(int currentLevelNum);
    // Starts loading build index currentLevelNum + 1 over several frames; the caller shows its
    // progress, and the new scene replaces this one when it is done.
    static AsyncHandle loadNextLevelwithAsync(int currentLevelNum);
    // Loads build index currentLevelNum at the end of this frame.
    static void loadSpecificScene(int currentLevelNum);
    // Stores num under "gunNumber" (a plain overwrite, not a maximum).
    static void unlockGun(int num);
    // True exactly when "Privacy" reads 2.
    static bool privacyCheck();
    // Stores num under "rate".
    static void setRateUs(int num);
    // Stores num under "Privacy"; an absent key is first given 1, then num.
    static void setPrivacy(int num);
    // Plays the audio source on the object named "btnSound" from the start; none: no sound.
    static void playBtnSound();
};

// Reads and writes of the game's stored integers, through the runtime's settings store.
namespace prefs {
int getInt(const std::string& key);
void setInt(const std::string& key, int value);
bool hasKey(const std::string& key);
}  // namespace prefs

}  // namespace tw

/*
 * Passes scene changes, stored integers and the button sound on to the runtime. The setters and
 * the privacy check reach the settings store through the prefs functions, so nothing is cached
 * here and a read asks the store again.
 */
#include "game/core/game_constants.h"

#include "engine/audio/audio_source.h"
#include "engine/core/runtime.h"
#include "engine/platform/settings_store.h"
#include "game/core/scene_helpers.h"

namespace tw {

namespace prefs {
int getInt(const std::string& key) {
    return runtime().settings().getInt(key);
}
void setInt(const std::string& key, int value) {
    runtime().settings().setInt(key, value);
}
bool hasKey(const std::string& key) {
    return runtime().settings().hasKey(key);
}
}  // namespace prefs

void gameConstants::loadNextLevel(int currentLevelNum) {
    runtime().loadScene(currentLevelNum + 1);
}

// The index is not clamped: 3 asks for scene 2, and 0 would ask for -1, so callers need an index
// of at least 1.
void gameConstants::loadPreviousScene(int currentLevelNum) {
    runtime().loadScene(currentLevelNum - 1);
}

AsyncHandle gameConstants::loadNextLevelwithAsync(int currentLevelNum) {
    return runtime().loadSceneAsync(currentLevelNum + 1);
}

void gameConstants::loadSpecificScene(int currentLevelNum) {
    runtime().loadScene(currentLevelNum);
}

void gameConstants::unlockGun(int num) {
    prefs::setInt(gun, num);
}

bool gameConstants::privacyCheck() {
    const int value = prefs::getInt(privacyString);
    if (value == 1) return false;
    return value == 2;
}

void gameConstants::setRateUs(int num) {
    prefs::setInt(rateText, num);
}

void gameConstants::setPrivacy(int num) {
    // From 0, setPrivacy(2) writes 1 and then 2; the last write stands.
    if (prefs::getInt(privacyString) == 0) prefs::setInt(privacyString, 1);
    prefs::setInt(privacyString, num);
}

// Does not look at playBgSound; a caller that honours the switch tests it first.
void gameConstants::playBtnSound() {
    if (AudioSource* sound = findComponent<AudioSource>("btnSound")) sound->play();
}

}  // namespace tw

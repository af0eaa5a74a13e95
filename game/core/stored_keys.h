// The keys of the game's save format: every value the game keeps in the settings store, each
// an integer. This is the single list; components name keys through these constants.
//
//   "currentLevel"    level to play in the mission scene, 1..8; absent before the first Play
//   "Level"           highest unlocked level, 1..8
//   "gunNumber"       number of unlocked guns, 1..3
//   "Privacy"         2 = the privacy policy was accepted (adverts not picked for the player,
//                     the list of our other games); 1 = asked, declined or taken back
//   "rate"            1 = not rated, 2 = the player pressed the rate button
//   "increaseCrLevel" 1 = Continue may advance "currentLevel"; 2 = next-level already did
//   "levelPassed"     2 = a mission was won and Continue has not yet claimed it; 1 otherwise
//   "ConsentSet"      1 = a grown-up agreed to adverts picked for the player; 2 = refused
//   "adConsentByGrownUp" 1 = that "ConsentSet" 1 was given behind the grown-up gate
//   "SwipeUp"         1 = swipe-up tutorial armed; 2 = tutorial over
//   "hover2"          1 = level-4 announcement armed; 2 = shown
//   "hover3"          1 = level-8 announcement armed; 2 = shown
//   "anim"            1 = the level-1 opening animation has not run to its end; 2 = it has
//   "musicVolume"     music loudness in percent, 0..100; absent: 100
//   "soundVolume"     sound-effect loudness in percent, 0..100; absent: 100
//   "muted"           1 = the main menu's mute button silenced all sound; 0 or absent: not
//   "revealedLevels"  how many unlocked levels' buttons have slid in on the level selection
//   "revealedGuns"    how many unlocked guns have slid in on the weapon selection
//   "grownUpGate"     2 = links out of the game open at once; 0 or 1 = a grown-up's check first
//   "levelsWon"       the levels won at least once, a bit each: level n is bit n - 1
//   "stars1".."stars8" the most stars won on that level, 1..3; absent: not won yet
// An absent key reads 0.
#pragma once

namespace tw::keys {

inline constexpr const char* kCurrentLevel = "currentLevel";
inline constexpr const char* kLevel = "Level";
inline constexpr const char* kGunNumber = "gunNumber";
inline constexpr const char* kPrivacy = "Privacy";
inline constexpr const char* kRate = "rate";
inline constexpr const char* kIncreaseCurrentLevel = "increaseCrLevel";
inline constexpr const char* kLevelPassed = "levelPassed";
inline constexpr const char* kConsentSet = "ConsentSet";
inline constexpr const char* kAdConsentByGrownUp = "adConsentByGrownUp";
inline constexpr const char* kSwipeUp = "SwipeUp";
inline constexpr const char* kHover2 = "hover2";
inline constexpr const char* kHover3 = "hover3";
inline constexpr const char* kAnim = "anim";
inline constexpr const char* kMusicVolume = "musicVolume";
inline constexpr const char* kSoundVolume = "soundVolume";
inline constexpr const char* kMuted = "muted";
inline constexpr const char* kRevealedLevels = "revealedLevels";
inline constexpr const char* kRevealedGuns = "revealedGuns";
inline constexpr const char* kGrownUpGate = "grownUpGate";
inline constexpr const char* kLevelsWon = "levelsWon";
inline constexpr const char* kStarsPrefix = "stars";  // + the level number: "stars3"

}  // namespace tw::keys

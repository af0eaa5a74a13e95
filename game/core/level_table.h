// The game's one table of per-level facts: the eight missions, the control mode each is
// played in, what wins it (kill target or course), its clock, and the other choices keyed by level
// number (which kills count, the story text, the opening animation, the boat path, the announcement
// after a finished course), and what reaching a level as the highest unlocked one unlocks. The
// mission controller, the story reader, the game's combat rules and the course announcements read
// it here; no other code names level numbers.
#pragma once

namespace tw {

class GameObject;

// How a mission is played; None for a number that is no level.
enum class ControlMode { None = 0, OnFoot = 1, BoatDriver = 2, FirstPerson = 3 };

// Which deaths of enemy damage receivers and tanks count toward the level's kill target.
// (Enemies of the on-foot levels count through their own health; see CombatHooks.)
enum class KillRule { None = 0, Every = 1, WithMapIcon = 2 };

struct LevelInfo {
    int number = 0;  // 1..kLevelCount; 0 for the entry of a number that is no level
    ControlMode mode = ControlMode::None;
    KillRule kills = KillRule::None;
    int storyIndex = 2;  // which story text the story panel types (BookReadingScript::story)
    // The opening animation plays before the story, with its skip control; when play
    // begins the skip control hides and the animation's follow-up object shows.
    bool openingAnimation = false;
    int boatPath = -1;           // FirstPerson: index into gameControler::autoBoatPaths
    float boatPathSpeed = 0.0f;  // FirstPerson: > 0 sets the path follower's speed
    int announcement = -1;       // index into gameControler::popupAnim after a course; -1 none
    // What wins the mission: a course is won at its finish (its kill target is out of reach,
    // so kills never win it); any other mission by reaching the kill target.
    bool course = false;
    int killTarget = 0;
    float seconds = 0.0f;  // the countdown of play; 0: no clock
    // What wins it, in a few words a child reads at a glance ("Sink 3 patrol boats"): under
    // the story text before play and on the screen while playing. Empty for no level.
    const char* goal = "";
};

// Kill target of the course levels: more than any course has enemies.
inline constexpr int kCourseKillTarget = 999;

inline constexpr int kLevelCount = 8;

// The facts of `level`. A number outside 1..kLevelCount gets the entry with number 0: no
// mode, no counted kills, story 2, nothing else. The reference lives for the whole run.
const LevelInfo& levelInfo(int level);

// True when the death of `victim` counts toward the kill target at `level`: on the
// boat-driving levels every such death counts; on the first-person levels only a victim with
// a mini-map icon on it or below it (active or not) counts; on every other level none does.
bool levelCountsKill(int level, const GameObject& victim);

// The level to go on to after `level`: the next one, or the last level again after the last
// (there is no level beyond it to go to); 1 for a number below the first. Never overflows,
// whatever number a stored key holds.
int levelAfter(int level);

// What reaching `highestLevel` as the stored highest unlocked level ("Level") brings.
struct LevelReward {
    bool endsSwipeTutorial = false;  // "SwipeUp" := 2
    int unlocksGun = 0;              // > 0: the gun count becomes this, with the gun message
};

// The reward of reaching `highestLevel`: 4 ends the swipe tutorial, 5 unlocks gun 2 and 9
// (reached only with more level roots than kLevelCount) gun 3; other values bring nothing.
LevelReward rewardForReaching(int highestLevel);

}  // namespace tw

// gameControler: runs a mission in the mission scene. From the scene's creation until play
// begins it activates the stored level's root, picks the level's control mode and places the
// player, resets the mission counters, plays the opening animation of level 1 where due and
// shows the story panel; during play it keeps the targets-left counters, starts the win when
// the kill count reaches the level's target and the game over when the player dies; it ends
// the mission with the win and game-over sequences and answers the mission's buttons.
//
// Mission components find it by type and use the fields and outcome operations marked
// public. An ending caller checks the other outcome is not decided, raises its own flag,
// calls hideControls, and reaches gameWinFunc or gameOverFunc after its delay.
//
// The implementation is split by concern: game_controler_start.cpp (set-up, opening, story,
// controls), game_controler_outcome.cpp (per-frame checks, win and game over) and
// game_controler_buttons.cpp (popups and buttons).
#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace tw {

class Animator;
class AudioClip;
class AudioSource;
class PathContainer;
class TimeHandler;
namespace ui {
class Canvas;
class Image;
class Text;
struct Sprite;
}  // namespace ui
class fadingProcess;

class gameControler : public Behaviour {
public:
    // --- Configured by the scene.
    Ref<GameObject> levelsParent;  // children are the level roots; child 0 is level 1
    Ref<GameObject> gamePlayer;
    Ref<GameObject> Story;
    int levelNumber = 0;
    Ref<ui::Text> targetText;
    Ref<ui::Text> storyText;
    Ref<GameObject> gunMsg;
    Ref<GameObject> playerCam;
    Ref<ui::Text> gameCountText;
    bool starttime = false;
    std::vector<Ref<GameObject>> playerShooter;       // 0: the gunner on foot
    std::vector<Ref<GameObject>> firstPersonShooter;  // 0: the gunner's boat on its path
    std::vector<Ref<GameObject>> playerShip;          // 0: the driven boat
    std::vector<Ref<GameObject>> waveWater;           // 0: wavy sea; 1: flat sea
    Ref<GameObject> armyBoat;
    Ref<GameObject> skipBtnCanvas;
    Ref<ui::Image> switchGunImage;
    std::vector<std::shared_ptr<const ui::Sprite>> gunSprites;
    std::vector<Ref<GameObject>> fboat1Parts;
    std::vector<Ref<GameObject>> fboat2Parts;
    std::shared_ptr<const ui::Sprite> crossHair;
    std::vector<Ref<ui::Text>> targetTexts;
    std::vector<Ref<PathContainer>> autoBoatPaths;  // 0: level 3; 1: level 6
    Ref<GameObject> map;
    std::vector<Ref<GameObject>> levelObjects;
    Ref<AudioSource> headShotSound;
    std::vector<Ref<GameObject>> levelFinalPoints;
    std::vector<Ref<GameObject>> popUps;
    std::vector<Ref<ui::Canvas>> gameCanvas;  // 0: on foot; 3: boat driver; 4: first person
    std::vector<float> levelTime;
    std::vector<int> levelTargets;
    std::vector<Ref<GameObject>> levelAnimations;
    std::shared_ptr<const AudioClip> bgMainSound;
    Ref<ui::Text> timetxt;  // shows the mission's clock while it counts (m:ss)
    std::vector<Ref<GameObject>> randomPos;
    Ref<fadingProcess> fadingScript;
    std::vector<Ref<Animator>> popupAnim;
    // What waits for play to begin, as the story (and level 1's opening animation) shows: the
    // parts of the mission that no mission component drives (enemy vehicles' guns and
    // patrols, hazards that move by themselves, the player's own controls and the gun boat's
    // ride). Switched off at set-up, on when the story closes. The mission's own components
    // (enemy brains, followers, patrols, threat levels, the stranding watch) wait by
    // themselves for playGame.
    std::vector<Ref<Behaviour>> heldUntilPlay;

    // --- Outcome and play state, read and set by mission components.
    bool gameOver = false;
    // What lost the mission, set with gameOver by whoever raises it, for the trace and the
    // balance report ("time up", "stranded on a sand bank", ...); nullptr while not lost.
    const char* lossCause = nullptr;
    bool timeOver = false;
    bool gameWin = false;
    bool gamePause = false;
    bool playGame = false;

    // Popup indices and control-canvas indices.
    enum Popup : int {
        kWinPopup = 0,
        kTimeUpPopup = 1,
        kGameOverPopup = 2,
        kPausePopup = 3,
        kFinalWinPopup = 4,
        kRateUsPopup = 5,
        kLoadingPanel = 6,
    };
    enum ControlCanvas : int { kShooterCanvas = 0, kShipCanvas = 3, kFirstPersonCanvas = 4 };

    // --- Start of a mission.
    void skipAnimation();
    // Closes the story panel and begins play: the mode's controls and map show, and what was
    // held until play (heldUntilPlay) is switched on. Acts once; once the mission is decided
    // it only closes the panel and shows no controls.
    void hidegamestory();
    void showControls();
    void hideControls();

    // --- Outcomes.
    void gameWinFunc();
    void gameOverFunc();
    void callGameOver2();
    Task callGameOver();
    void rateUs();
    void notRate();

    // --- Buttons.
    void pauseGame1();
    void resumeGame();
    void restart();
    void menuBtn();
    void nextLevel();
    void startGame();
    void ChangeGunIcon();
    void rotateBoatUp();
    void rotateBoatDown();
    void RespawnBtnFunc() {}

    // The level being played (the stored "currentLevel", kept within the levels there are).
    int currentLevel() const;
    int levelCount() const { return static_cast<int>(gameLevels.size()); }

    void awake() override;
    void start() override;
    void update() override;

    TW_NAMED_OPERATIONS(gameControler, skipAnimation, hidegamestory, showControls, hideControls,
                        gameWinFunc, gameOverFunc, callGameOver2, rateUs, notRate, pauseGame1,
                        resumeGame, restart, menuBtn, nextLevel, startGame, ChangeGunIcon,
                        rotateBoatUp, rotateBoatDown, RespawnBtnFunc, timezero, showFullAd)

private:
    void Init();
    void setUpMode(int level);
    void GameStory();
    Task playAnimation();
    Task hideAnim();
    void IncreaseLevel();
    void UnlockGuns();
    void showWinPopup();
    void timezero();
    void showFullAd();
    void setCrosshair(bool shown);
    void placeAt(GameObject* object, const char* poseName);
    void followWithMap(GameObject* object);
    void showPopup(int index, bool shown);
    // True once gameWin, gameOver or timeOver is raised.
    bool missionDecided() const;
    // Raises the countdown from the level's levelTime when play begins (a time of 0: none).
    void startClock();
    // Writes the countdown into timetxt once it has started (and keeps its last value after).
    void showClock();

    bool changeGun = false;
    bool stopReapeat = false;
    bool startBoost = false;
    float boosttime = 0.0f;
    float totalBoostTime = 3.0f;
    std::vector<Ref<GameObject>> gameLevels;
    bool IsNextLevelLoaded = false;
    int counter = 0;
    bool playAnim = false;
    bool once = false;
    bool once1 = false;
    float Timer = 0.0f;
    bool clockRunning = false;  // the countdown of this mission is under way
    bool clockShown = false;    // it has started: timetxt shows it from now on
    Ref<TimeHandler> clock_;
};

}  // namespace tw

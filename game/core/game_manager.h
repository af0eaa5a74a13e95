// GameManager: the process-wide record through which scenes and mission components share
// values that no scene object owns (control mode, kill and checkpoint counters, chosen gun,
// rate-us counter, a few switches). A plain object made on first use of Instance(); scene
// loads never reset it. Nothing in it is saved: a new run of the game (a new Runtime) starts
// from the defaults again.
#pragma once

#include <memory>
#include <string>

#include "engine/core/math.h"

namespace tw {

struct Image;  // engine/platform/image_decoder.h

class GameManager {
public:
    // The one record; made with the defaults below when first read in this run.
    static GameManager& Instance();

    bool b_IsTimeEnable = false;
    bool b_ExitDialogEnable = false;
    bool firstTime = false;
    bool mobileControls = false;
    float AimSmoothness = 20.0f;
    int gunNum = 1;
    float threatBarLimit = 0.4f;
    int remainingTarget = 0;
    bool targetDead = false;
    int runTargetDead = 0;
    bool firsttimetag = true;
    bool showtag = false;
    int countRates = 0;
    bool FadeProcess = false;
    float heliTopSpeed = 1000.0f;
    bool isPlayerDead = false;
    int checkPointCounter = 0;
    Vec3 hoverBoardRespawnPos{0.0f};
    Vec3 hoverBoardRespawnRot{0.0f};
    bool allCheckPoints = false;
    int GameChances = 0;
    bool addForceOnPlayer = true;
    bool LevelCompleteAd = false;
    std::string boolyesno;
    std::string link;
    std::shared_ptr<const Image> texture;
    bool IsServerAdShowed = false;
    bool startShooting = false;
    Quat targetLok{0.0f, 0.0f, 0.0f, 0.0f};  // all four components 0
    bool firstPersonControls = false;
    bool playerShipControls = false;
    bool shooterControls = false;
    int gunNumber = 1;

private:
    GameManager() = default;
};

}  // namespace tw

// GameManager: the run-wide record through which scenes and mission components share values
// that no scene object owns (control mode, kill and checkpoint counters, chosen gun, rate-us
// counter, a few switches). A system of the runtime (runtime().system<GameManager>(), or its
// shorthand Instance()), made with the defaults below on first use; scene loads never reset
// it, and it goes with the runtime. Nothing in it is saved: a new run of the game (a new
// Runtime) starts from the defaults again.
//
// The fields are those of the game's design, in its order; the ones marked "no reader" are
// read by nothing in this game (the design lists them, and keeps them on the record).
#pragma once

#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/core/system.h"

namespace tw {

class Runtime;
struct Image;  // engine/platform/image_decoder.h

class GameManager : public System {
public:
    explicit GameManager(Runtime& /*runtime*/) {}
    // The current runtime's record: runtime().system<GameManager>(). Needs a runtime.
    static GameManager& Instance();

    bool b_IsTimeEnable = false;
    bool b_ExitDialogEnable = false;  // no reader
    bool firstTime = false;           // no reader
    bool mobileControls = false;      // no reader (set when a mission starts)
    float AimSmoothness = 20.0f;      // no reader
    int gunNum = 1;
    float threatBarLimit = 0.4f;
    int remainingTarget = 0;  // no reader (cleared when a mission starts)
    bool targetDead = false;
    int runTargetDead = 0;
    bool firsttimetag = true;
    bool showtag = false;
    int countRates = 0;
    bool FadeProcess = false;
    float heliTopSpeed = 1000.0f;  // no reader
    bool isPlayerDead = false;
    int checkPointCounter = 0;
    Vec3 hoverBoardRespawnPos{0.0f};
    Vec3 hoverBoardRespawnRot{0.0f};  // no reader
    bool allCheckPoints = false;      // no reader (set at a course's last checkpoint)
    int GameChances = 0;
    // No reader: set when a mission starts, cleared when the rider falls in.
    bool addForceOnPlayer = true;
    bool LevelCompleteAd = false;          // no reader
    std::string boolyesno;                 // no reader
    std::string link;                      // no reader
    std::shared_ptr<const Image> texture;  // no reader
    bool IsServerAdShowed = false;         // no reader
    bool startShooting = false;
    // All four components 0. No reader: the automatic gun writes where it turns to.
    Quat targetLok{0.0f, 0.0f, 0.0f, 0.0f};
    bool firstPersonControls = false;
    bool playerShipControls = false;
    bool shooterControls = false;
    int gunNumber = 1;
};

}  // namespace tw

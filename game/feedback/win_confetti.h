// WinConfetti: a won mission throws confetti. Once the mission controller marks the win,
// `bursts` handfuls of confetti fly up before the main camera, `apart` seconds of game time
// from one another (all before the win popup shows). Only in runs that draw their frames.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace tw {

class gameControler;

class WinConfetti : public Behaviour {
public:
    Ref<gameControler> controller;
    int bursts = 3;
    float apart = 0.45f;
    int perBurst = 70;

    // Handfuls thrown so far in this mission.
    int thrown() const { return thrown_; }

    void awake() override;
    void update() override;

private:
    void throwOne();
    bool won_ = false;
    int thrown_ = 0;
    float next_ = 0.0f;
};

}  // namespace tw

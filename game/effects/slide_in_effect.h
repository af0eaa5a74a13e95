// SlideInEffect: the object glides into its place from an offset, once per play (a newly
// unlocked level's button, a newly unlocked gun). It runs in real time and eases out, so it
// arrives gently. Played on an object that is not on show, the slide waits until the object is
// shown. Switched off mid-slide, the object is put straight in its place.
#pragma once

#include "engine/core/component.h"

namespace tw {

class SlideInEffect : public Behaviour {
public:
    Vec3 fromOffset{-600.0f, 0.0f, 0.0f};  // local offset the slide starts from (reference
                                           // pixels on a canvas, metres in the world)
    float seconds = 0.6f;                  // real seconds from the start to the place
    float delaySeconds = 0.0f;             // real seconds held at the start before moving
    bool playOnEnable = false;             // slide each time the object is shown

    // Starts the slide now, or as soon as the object is shown.
    void play();
    // Moving, or held before moving.
    bool isSliding() const { return sliding_; }
    // Played and waiting for the object to be shown.
    bool isWaiting() const { return waiting_; }

    void onEnable() override;
    void update() override;
    void onDisable() override;

private:
    void begin();
    void finish();

    Vec3 home_{0.0f};  // the place it slides to: its local position when the slide began
    float elapsed_ = 0.0f;
    bool sliding_ = false;
    bool waiting_ = false;
};

}  // namespace tw

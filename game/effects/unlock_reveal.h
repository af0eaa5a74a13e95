// UnlockReveal: slides in the buttons of things unlocked since the player last looked (levels
// on the level selection, guns on the weapon selection), once each. It compares a stored count
// of unlocked things with a stored count of those already revealed, plays the slides of the
// ones in between (one after another), and stores the new revealed count. It does this in its
// first frame, after every start of the screen (the level selection stores its unlocked count
// in start), then switches itself off.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/effects/slide_in_effect.h"

namespace tw {

class UnlockReveal : public Behaviour {
public:
    std::string unlockedKey;                // stored count of unlocked things ("Level")
    std::string revealedKey;                // stored count already revealed
    std::vector<Ref<SlideInEffect>> items;  // the slide of thing n at index n - 1
    float staggerSeconds = 0.12f;           // between the starts of two slides

    // How many slides the last reveal played.
    int revealedNow() const { return revealedNow_; }

    void update() override;

private:
    int revealedNow_ = 0;
};

}  // namespace tw

// BackgroundMusic: keeps the game's music playing across scenes. It sits on the scene object
// named "bgSound" beside the audio source that plays the music; the first copy keeps its
// object across scene loads, and a later copy (the next scene's "bgSound") destroys its own
// object at once, so scenes always find the one music source by that name.
#pragma once

#include "engine/core/component.h"

namespace tw {

class BackgroundMusic : public Behaviour {
public:
    static inline BackgroundMusic* instance = nullptr;

    void awake() override;
    void onDestroy() override;
};

}  // namespace tw

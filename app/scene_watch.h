// SceneWatch: tells each scene load from outside the game, a reload of the same scene
// included. An object of the loaded scene serves as its marker: it is gone once the scene is
// replaced. The session keeps one and updates it after every frame; the trace, the soak's
// counts and the run's stop conditions read it.
//
//   SceneWatch scenes;
//   runtime.step(seconds);
//   if (scenes.update(runtime)) std::cout << "loaded " << scenes.index() << '\n';
#pragma once

#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace tw {

class Runtime;

class SceneWatch {
public:
    // After a frame: true when a scene was loaded since the last update (a scene that holds
    // no active object yet is told once it does).
    bool update(Runtime& runtime);

    // What the last update found: a scene was loaded.
    bool loaded() const { return loaded_; }
    // The build index of the scene in front; -2 before the first update.
    int index() const { return index_; }
    // The build index the last update started from (the scene before a load).
    int previous() const { return previous_; }
    // Scenes loaded so far.
    int loads() const { return loads_; }

private:
    Ref<GameObject> marker_;
    int index_ = -2;
    int previous_ = -2;
    int loads_ = 0;
    bool loaded_ = false;
};

}  // namespace tw

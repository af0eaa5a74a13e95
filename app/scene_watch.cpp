#include "app/scene_watch.h"

#include "engine/core/runtime.h"
#include "engine/core/scene.h"

namespace tw {

bool SceneWatch::update(Runtime& runtime) {
    previous_ = index_;
    loaded_ = false;
    if (marker_ && runtime.activeSceneIndex() == index_) return false;
    index_ = runtime.activeSceneIndex();
    marker_ = nullptr;
    // Any object that stays with the scene tells when it goes (a later copy of a run-wide
    // object leaves at once, so it cannot serve).
    for (const auto& o : runtime.activeScene().objects()) {
        if (o->activeSelf() && !o->isPendingDestroy()) {
            marker_ = *o;
            break;
        }
    }
    loaded_ = marker_ != nullptr;
    if (loaded_) ++loads_;
    return loaded_;
}

}  // namespace tw

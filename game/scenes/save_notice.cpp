#include "game/scenes/save_notice.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/system.h"
#include "engine/platform/settings_store.h"

namespace tw::scenes {

namespace {

// The run's notice time: the first copy to start sets it, every copy counts it down.
struct SaveNoticeClock : System {
    explicit SaveNoticeClock(Runtime&) {}
    bool started = false;
    float remaining = 0.0f;  // real seconds
};

}  // namespace

void SaveNotice::start() {
    SaveNoticeClock& clock = runtime().system<SaveNoticeClock>();
    if (!clock.started) {
        clock.started = true;
        clock.remaining = runtime().settings().isPersistent() ? 0.0f : seconds;
    }
    GameObject* n = notice.get();
    if (!n || clock.remaining <= 0.0f) return;
    n->setActive(true);
    showing_ = true;
}

void SaveNotice::update() {
    if (!showing_) return;
    SaveNoticeClock& clock = runtime().system<SaveNoticeClock>();
    clock.remaining -= time().unscaledDeltaTime();
    if (clock.remaining > 0.0f) return;
    showing_ = false;
    if (GameObject* n = notice.get()) n->setActive(false);
}

}  // namespace tw::scenes

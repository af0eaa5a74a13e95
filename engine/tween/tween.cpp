/*
 * Takes tweens as typed requests or parameter tables and passes both down one path. A table is
 * first read into a request; start then repairs out-of-range fields and hands the request to the
 * TweenSystem of the object's runtime, which does the moving. Stopping and counting only look that
 * system up, and a null result means there are no tweens.
 */
#include "engine/tween/tween.h"

#include <cmath>
#include <string>

#include "engine/core/runtime.h"
#include "engine/platform/log.h"
#include "engine/tween/tween_system.h"

namespace tw {

namespace {

// Puts every field outside its range back to its default, with a warning.
void check(TweenRequest& request, const GameObject& object) {
    auto warn = [&](const char* field, float value, const char* why) {
        log::warn(std::string(tweenOperationName(request.kind)) + " on '" + object.name() + "': " +
                  field + " " + std::to_string(value) + " " + why + "; the default is used");
    };
    static constexpr const char* kAxisNames[3] = {"x", "y", "z"};
    for (std::size_t i = 0; i < 3; ++i) {
        std::optional<float>& target = request.axis(i);
        if (target && !std::isfinite(*target)) {
            warn(kAxisNames[i], *target, "is not a finite number");
            target.reset();
        }
    }
    // The finite test is needed as well: NaN < 0 is false, so NaN would pass the range test alone.
    // A time of 0 is allowed.
    if (!std::isfinite(request.time) || request.time < 0.0f) {
        warn("time", request.time, "needs a number, 0 or more");
        request.time = TweenRequest{}.time;
    }
    if (request.speed && (!std::isfinite(*request.speed) || *request.speed <= 0.0f)) {
        warn("speed", *request.speed, "needs a number above 0");
        // Without a speed the leg's duration comes from time again.
        request.speed.reset();
    }
    if (!std::isfinite(request.delay) || request.delay < 0.0f) {
        warn("delay", request.delay, "needs a number, 0 or more");
        request.delay = TweenRequest{}.delay;
    }
}

}  // namespace

void Tween::start(GameObject& object, TweenRequest request) {
    check(request, object);
    object.scene().runtime().system<TweenSystem>().start(object, std::move(request));
}

void Tween::moveTo(GameObject& object, const TweenArgs& args) {
    // readTweenArgs has already warned about unusable entries and left them out, so check does not
    // report them twice.
    start(object, readTweenArgs(TweenKind::Move, args, object.name()));
}

void Tween::rotateTo(GameObject& object, const TweenArgs& args) {
    start(object, readTweenArgs(TweenKind::Rotate, args, object.name()));
}

void Tween::scaleTo(GameObject& object, const TweenArgs& args) {
    start(object, readTweenArgs(TweenKind::Scale, args, object.name()));
}

void Tween::stop(GameObject& object) {
    if (auto* s = object.scene().runtime().findSystem<TweenSystem>()) s->stop(object);
}

int Tween::count(const GameObject& object) {
    const auto* s = object.scene().runtime().findSystem<TweenSystem>();
    return s ? s->count(object) : 0;
}

}  // namespace tw

#include "engine/tween/tween.h"

#include <cmath>
#include <string>

#include "engine/core/runtime.h"
#include "engine/platform/log.h"
#include "engine/tween/tween_system.h"

namespace tw {

namespace {

const char* kindName(TweenKind kind) {
    switch (kind) {
        case TweenKind::Move:
            return "moveTo";
        case TweenKind::Rotate:
            return "rotateTo";
        case TweenKind::Scale:
            return "scaleTo";
    }
    return "tween";
}

// Reads the table; every entry that cannot be used warns and keeps the default.
TweenRequest read(TweenKind kind, const GameObject& object, const TweenArgs& args) {
    TweenRequest request;
    request.kind = kind;
    auto warn = [&](const TweenArg& arg, const char* why) {
        log::warn(std::string(kindName(kind)) + " on '" + object.name() + "': \"" + arg.key +
                  "\" " + why + "; ignored");
    };
    auto number = [&](const TweenArg& arg, float minimum, bool above) -> std::optional<float> {
        const std::optional<float> n = arg.value.number();
        if (!n) {
            warn(arg, (std::string("needs a number, not a ") + arg.value.kindName()).c_str());
        } else if (!std::isfinite(*n) || *n < minimum || (above && *n == minimum)) {
            warn(arg, above ? "needs a number above 0" : "needs a number, 0 or more");
        } else {
            return n;
        }
        return std::nullopt;
    };
    constexpr float kAny = -INFINITY;
    for (const TweenArg& arg : args.entries()) {
        const std::string_view key = arg.key;
        int axis = -1;
        if (equalsIgnoringCase(key, "x")) axis = 0;
        if (equalsIgnoringCase(key, "y")) axis = 1;
        if (equalsIgnoringCase(key, "z")) axis = 2;
        if (axis >= 0) {
            if (auto n = number(arg, kAny, false)) {
                request.hasAxis[static_cast<std::size_t>(axis)] = true;
                request.target[axis] = *n;
            }
        } else if (equalsIgnoringCase(key, "time")) {
            if (auto n = number(arg, 0.0f, false)) request.time = *n;
        } else if (equalsIgnoringCase(key, "speed")) {
            if (auto n = number(arg, 0.0f, true)) request.speed = *n;
        } else if (equalsIgnoringCase(key, "delay")) {
            if (auto n = number(arg, 0.0f, false)) request.delay = *n;
        } else if (equalsIgnoringCase(key, "islocal")) {
            if (const bool* b = arg.value.boolean()) {
                request.isLocal = *b;
            } else {
                warn(arg, "needs a bool");
            }
        } else if (equalsIgnoringCase(key, "easetype")) {
            if (auto e = arg.value.easeType()) {
                request.ease = *e;
            } else {
                warn(arg, "needs an ease type");
            }
        } else if (equalsIgnoringCase(key, "looptype")) {
            if (auto l = arg.value.loopType()) {
                request.loop = *l;
            } else {
                warn(arg, "needs a loop type");
            }
        } else if (equalsIgnoringCase(key, "oncomplete")) {
            if (const std::string* s = arg.value.text()) {
                request.onComplete = *s;
            } else {
                warn(arg, "needs an operation name");
            }
        } else if (equalsIgnoringCase(key, "oncompletetarget")) {
            if (const Ref<GameObject>* target = arg.value.object()) {
                request.hasCompleteTarget = true;
                request.completeTarget = *target;
            } else {
                warn(arg, "needs a scene object");
            }
        } else {
            warn(arg, "is not a tween key");
        }
    }
    return request;
}

void startTween(TweenKind kind, GameObject& object, const TweenArgs& args) {
    TweenRequest request = read(kind, object, args);
    object.scene().runtime().system<TweenSystem>().start(object, std::move(request));
}

}  // namespace

void Tween::moveTo(GameObject& object, const TweenArgs& args) {
    startTween(TweenKind::Move, object, args);
}

void Tween::rotateTo(GameObject& object, const TweenArgs& args) {
    startTween(TweenKind::Rotate, object, args);
}

void Tween::scaleTo(GameObject& object, const TweenArgs& args) {
    startTween(TweenKind::Scale, object, args);
}

void Tween::stop(GameObject& object) {
    if (auto* s = object.scene().runtime().findSystem<TweenSystem>()) s->stop(object);
}

int Tween::count(const GameObject& object) {
    const auto* s = object.scene().runtime().findSystem<TweenSystem>();
    return s ? s->count(object) : 0;
}

}  // namespace tw

/*
 * Turns a loosely typed parameter table into a TweenRequest. Values keep the type they were given
 * in a variant, and the typed readers return nothing when that type does not fit. The table merges
 * keys that differ only in case as they are added, so the reader can go through the entries once,
 * in any order, with each one setting its own field. An unusable entry is logged and skipped, and
 * the rest of the table still counts.
 */
#include "engine/tween/tween_args.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/platform/log.h"

namespace tw {

// No default case; a value outside the enum falls out of the switch and gets the general name at
// the end.
const char* tweenOperationName(TweenKind kind) {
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

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    // Sizes are compared first, so std::equal cannot read past the end of b.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&](char x, char y) { return lower(x) == lower(y); });
}

std::optional<float> TweenValue::number() const {
    if (const float* f = std::get_if<float>(&value_)) return *f;
    // Ints above 2^24 may be rounded: 16777217 becomes 16777216. A bool is a separate alternative
    // and does not count as a number.
    if (const int* i = std::get_if<int>(&value_)) return static_cast<float>(*i);
    return std::nullopt;
}

std::optional<EaseType> TweenValue::easeType() const {
    if (const EaseType* e = std::get_if<EaseType>(&value_)) return *e;
    // Not an EaseType, so only a string can still match; other kinds and unknown names give
    // nothing.
    const std::string* name = text();
    if (!name) return std::nullopt;
    struct Named {
        const char* name;
        EaseType type;
    };
    static constexpr Named kNames[] = {{"linear", EaseType::Linear},
                                       {"easeInQuad", EaseType::EaseInQuad},
                                       {"easeOutQuad", EaseType::EaseOutQuad},
                                       {"easeInOutQuad", EaseType::EaseInOutQuad}};
    for (const Named& n : kNames) {
        if (equalsIgnoringCase(*name, n.name)) return n.type;
    }
    return std::nullopt;
}

std::optional<LoopType> TweenValue::loopType() const {
    if (const LoopType* l = std::get_if<LoopType>(&value_)) return *l;
    const std::string* name = text();
    if (!name) return std::nullopt;
    if (equalsIgnoringCase(*name, "none")) return LoopType::None;
    if (equalsIgnoringCase(*name, "loop")) return LoopType::Loop;
    if (equalsIgnoringCase(*name, "pingPong")) return LoopType::PingPong;
    return std::nullopt;
}

const char* TweenValue::kindName() const {
    // Indexed by the variant's position, so the order must follow the alternatives of value_:
    // float and int first, both called "number". A new alternative needs its entry at the same
    // position.
    static constexpr const char* kKinds[] = {"number", "number",    "bool",     "string",
                                             "object", "ease type", "loop type"};
    return kKinds[value_.index()];
}

TweenArgs::TweenArgs(std::initializer_list<TweenArg> args) {
    // Going through set merges repeats: {"x", 1}, {"X", 2} leaves one entry, spelled "x", with the
    // value 2.
    for (const TweenArg& a : args)
        set(a.key, a.value);
}

TweenArgs& TweenArgs::set(std::string_view key, TweenValue value) {
    for (TweenArg& a : entries_) {
        if (equalsIgnoringCase(a.key, key)) {
            a.value = std::move(value);
            return *this;
        }
    }
    entries_.push_back({std::string(key), std::move(value)});
    return *this;
}

const TweenValue* TweenArgs::find(std::string_view key) const {
    for (const TweenArg& a : entries_) {
        // The pointer leads into the entries_ vector, so a later set that adds a key can
        // invalidate it.
        if (equalsIgnoringCase(a.key, key)) return &a.value;
    }
    return nullptr;
}

TweenRequest readTweenArgs(TweenKind kind, const TweenArgs& args, std::string_view objectName) {
    TweenRequest request;
    request.kind = kind;
    auto warn = [&](const TweenArg& arg, const char* why) {
        log::warn(std::string(tweenOperationName(kind)) + " on '" + std::string(objectName) +
                  "': \"" + arg.key + "\" " + why + "; ignored");
    };
    // Reads a finite number no lower than `minimum`, or strictly higher when `above` is set: 0
    // passes for "time" but not for "speed". It does the warning itself, so callers just skip an
    // empty result.
    auto number = [&](const TweenArg& arg, float minimum, bool above) -> std::optional<float> {
        const std::optional<float> n = arg.value.number();
        if (!n) {
            // The joined string is a temporary that lives until the end of this statement, long
            // enough for warn to use its c_str().
            warn(arg, (std::string("needs a number, not a ") + arg.value.kindName()).c_str());
        } else if (!std::isfinite(*n) || *n < minimum || (above && *n == minimum)) {
            warn(arg, above ? "needs a number above 0" : "needs a number, 0 or more");
        } else {
            return n;
        }
        return std::nullopt;
    };
    // No lower bound, so targets may be negative; the finite test in number still turns away
    // infinities and NaN.
    constexpr float kAny = -INFINITY;
    for (const TweenArg& arg : args.entries()) {
        const std::string_view key = arg.key;
        // Stays -1 when the key names no axis, which sends it on to the other keys.
        int axis = -1;
        if (equalsIgnoringCase(key, "x")) axis = 0;
        if (equalsIgnoringCase(key, "y")) axis = 1;
        if (equalsIgnoringCase(key, "z")) axis = 2;
        if (axis >= 0) {
            if (auto n = number(arg, kAny, false)) {
                request.axis(static_cast<std::size_t>(axis)) = *n;
            }
        } else if (equalsIgnoringCase(key, "time")) {
            if (auto n = number(arg, 0.0f, false)) request.time = *n;
        } else if (equalsIgnoringCase(key, "speed")) {
            if (auto n = number(arg, 0.0f, true)) request.speed = *n;
        } else if (equalsIgnoringCase(key, "delay")) {
            if (auto n = number(arg, 0.0f, false)) request.delay = *n;
        } else if (equalsIgnoringCase(key, "islocal")) {
            // Only a real bool is accepted; an int such as 1 warns and leaves the default.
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
                // Once set, this is the only receiver: TweenSystem::complete does not fall back to
                // the tweened object when the reference yields null.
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

}  // namespace tw

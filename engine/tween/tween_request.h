// TweenRequest: what a tween does, typed; the engine's way to start one (Tween::start). The
// parameter tables of tween_args.h are read into one of these.
//
//   Tween::start(boat, {.kind = TweenKind::Rotate, .x = 8.0f, .time = 1.0f, .isLocal = true});
//
// A field outside its range (a negative time or delay, a speed of 0 or less, a target that is
// not a finite number) warns in the developer log and keeps its default.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/object.h"
#include "engine/tween/ease.h"

namespace tw {

class GameObject;

enum class TweenKind : std::uint8_t {
    Move = 0,    // position: world, or local with isLocal
    Rotate = 1,  // Euler angles in degrees: world, or local with isLocal
    Scale = 2,   // local scale
};

enum class LoopType : std::uint8_t {
    None = 0,      // once, then the completion call
    Loop = 1,      // from the start again at the end of each leg, for ever
    PingPong = 2,  // there and back, for ever
};

struct TweenRequest {
    TweenKind kind = TweenKind::Move;
    // The target per axis; an axis not given keeps its value.
    std::optional<float> x = {}, y = {}, z = {};
    float time = 1.0f;                // seconds of one leg, 0 or more
    std::optional<float> speed = {};  // above 0: units (degrees) per second; wins over time
    float delay = 0.0f;               // seconds before the tween starts (once, not per leg)
    bool isLocal = false;             // local position or rotation (scale is always local)
    EaseType ease = EaseType::Linear;
    LoopType loop = LoopType::None;
    // The operation called by name when a tween without loops ends; its target must list it
    // (TW_NAMED_OPERATIONS) when the tween starts.
    std::string onComplete = {};
    // The object that receives onComplete; not given: the tweened object. A given target
    // that has gone by then receives nothing.
    std::optional<Ref<GameObject>> completeTarget = {};

    // The target of axis 0 (x), 1 (y) or 2 (z).
    const std::optional<float>& axis(std::size_t i) const { return i == 0 ? x : i == 1 ? y : z; }
    std::optional<float>& axis(std::size_t i) { return i == 0 ? x : i == 1 ? y : z; }

    bool operator==(const TweenRequest&) const = default;
};

// The Tween operation of a kind ("moveTo", "rotateTo", "scaleTo"), for messages.
const char* tweenOperationName(TweenKind kind);

}  // namespace tw

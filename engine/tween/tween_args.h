// TweenArgs: the parameter table of a tween, keys matched without regard to case; a thin
// reader over TweenRequest (tween_request.h), which is what starts the tween.
//
//   Tween::rotateTo(boat, {{"x", 8.0f}, {"time", 1.0f}, {"islocal", true},
//                          {"easetype", "linear"}});
//
// Keys and the values they take:
//   "x", "y", "z"       number: the target; an axis not given keeps its value
//   "time"              number, seconds of one leg (default 1)
//   "speed"             number above 0: units (degrees for rotate-to) per second; the leg's
//                       duration is the distance to the target over the speed; wins over "time"
//   "delay"             number, seconds before the tween starts (once, not per leg)
//   "islocal"           bool: local position or rotation (default world; scale is always local)
//   "easetype"          "linear", "easeInQuad", "easeOutQuad", "easeInOutQuad", or an EaseType
//                       (default linear)
//   "looptype"          "none", "loop", "pingPong", or a LoopType (default none)
//   "oncomplete"        string: operation called by name when a tween without loops ends
//   "oncompletetarget"  scene object that receives "oncomplete" (default: the tweened object)
// Numbers may be floats, doubles or ints. Unknown keys and values of the wrong type warn and
// are ignored.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/object.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_request.h"

namespace tw {

class GameObject;

class TweenValue {
public:
    TweenValue(float v) : value_(v) {}
    TweenValue(double v) : value_(static_cast<float>(v)) {}
    TweenValue(int v) : value_(v) {}
    TweenValue(bool v) : value_(v) {}
    TweenValue(const char* v) : value_(std::string(v)) {}
    TweenValue(std::string v) : value_(std::move(v)) {}
    TweenValue(GameObject& v) : value_(Ref<GameObject>(v)) {}
    TweenValue(GameObject* v) : value_(Ref<GameObject>(v)) {}
    TweenValue(EaseType v) : value_(v) {}
    TweenValue(LoopType v) : value_(v) {}

    // A float, double or int as a float; nothing for other kinds.
    std::optional<float> number() const;
    const bool* boolean() const { return std::get_if<bool>(&value_); }
    const std::string* text() const { return std::get_if<std::string>(&value_); }
    const Ref<GameObject>* object() const { return std::get_if<Ref<GameObject>>(&value_); }
    std::optional<EaseType> easeType() const;  // an EaseType, or a known ease name
    std::optional<LoopType> loopType() const;  // a LoopType, or a known loop name
    // What the value holds, for warnings: "number", "bool", "string", ...
    const char* kindName() const;

private:
    std::variant<float, int, bool, std::string, Ref<GameObject>, EaseType, LoopType> value_;
};

struct TweenArg {
    std::string key;
    TweenValue value;
};

class TweenArgs {
public:
    TweenArgs() = default;
    // A key given twice (in any case) keeps the later value.
    TweenArgs(std::initializer_list<TweenArg> args);

    // Adds `key`, or replaces the value of a key that matches it without regard to case.
    TweenArgs& set(std::string_view key, TweenValue value);
    // The value under a key that matches without regard to case, or nullptr.
    const TweenValue* find(std::string_view key) const;
    const std::vector<TweenArg>& entries() const { return entries_; }

private:
    std::vector<TweenArg> entries_;
};

// The request the table asks for, as a tween of `kind`. Every entry that cannot be used (an
// unknown key, a value of the wrong type or out of range) warns, naming `objectName`, and
// leaves that field at its default.
TweenRequest readTweenArgs(TweenKind kind, const TweenArgs& args, std::string_view objectName);

// True when the two strings match without regard to ASCII case.
bool equalsIgnoringCase(std::string_view a, std::string_view b);

}  // namespace tw

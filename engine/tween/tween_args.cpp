#include "engine/tween/tween_args.h"

#include <algorithm>

#include "engine/core/game_object.h"

namespace tw {

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&](char x, char y) { return lower(x) == lower(y); });
}

std::optional<float> TweenValue::number() const {
    if (const float* f = std::get_if<float>(&value_)) return *f;
    if (const int* i = std::get_if<int>(&value_)) return static_cast<float>(*i);
    return std::nullopt;
}

std::optional<EaseType> TweenValue::easeType() const {
    if (const EaseType* e = std::get_if<EaseType>(&value_)) return *e;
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
    static constexpr const char* kKinds[] = {"number", "number",    "bool",     "string",
                                             "object", "ease type", "loop type"};
    return kKinds[value_.index()];
}

TweenArgs::TweenArgs(std::initializer_list<TweenArg> args) {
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
        if (equalsIgnoringCase(a.key, key)) return &a.value;
    }
    return nullptr;
}

}  // namespace tw

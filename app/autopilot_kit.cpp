#include "app/autopilot_kit.h"

#include <algorithm>
#include <cmath>

namespace tw {

namespace {

// Mistakes at rate 1: a late reaction starts at a look with this chance and lasts this long;
// a blunder starts with this chance per second of play and lasts this long.
constexpr double kLateChancePerLook = 0.08;
constexpr double kLateMin = 0.3, kLateMax = 1.0;
constexpr double kBlundersPerSecond = 0.6;
constexpr double kBlunderMin = 0.8, kBlunderMax = 2.5;
// Mixed into the run's seed so the mistakes do not follow the game's own sequence.
constexpr std::uint32_t kMistakeSeedSalt = 0x9e3779b9u;

}  // namespace

Mistakes::Mistakes(double rate, std::uint32_t seed)
    : rate_(std::clamp(rate, 0.0, 1.0)), rng_(seed ^ kMistakeSeedSalt) {}

std::optional<double> Mistakes::atLook(double now, double lookSeconds) {
    if (rate_ <= 0.0 || now < blunder_.until) return std::nullopt;
    // Late: it has seen what to do but waits a little, the fingers staying where they were.
    if (draw() < rate_ * kLateChancePerLook) return now + kLateMin + (kLateMax - kLateMin) * draw();
    if (draw() < rate_ * kBlundersPerSecond * lookSeconds) {
        blunder_.until = now + kBlunderMin + (kBlunderMax - kBlunderMin) * draw();
        blunder_.sideways = static_cast<float>(draw() * 2.0 - 1.0);
        blunder_.holdBack = draw() < 0.4;
    }
    return std::nullopt;
}

float Lookout::turn(double now) {
    if (searching_ < 0.0) searching_ = now;
    // First towards where the last target went, then back and forth, each sweep wider.
    const double t = now - searching_;
    const int sweep = t < 4.0 ? 0 : 1 + static_cast<int>((t - 4.0) / 8.0);
    return sweep % 2 == 0 ? lastSide_ : -lastSide_;
}

float bearing(Vec2 facing, Vec2 to) {
    const float side = facing.y * to.x - facing.x * to.y;
    const float ahead = glm::dot(facing, to);
    return glm::degrees(std::atan2(side, ahead));
}

const ShownThing* nearestTo(const ScreenView& view, Look look, Vec2 from) {
    const ShownThing* best = nullptr;
    float bestDistance = 0.0f;
    for (const ShownThing& t : view.things) {
        if (t.look != look) continue;
        const float d = glm::length(t.ground - from);
        if (!best || d < bestDistance) {
            best = &t;
            bestDistance = d;
        }
    }
    return best;
}

}  // namespace tw

// TweenSystem: the running tweens, advanced in the frame's afterUpdate step in scaled time.
// It lasts for the run, so tweens of objects kept across scene loads go on; the tweens of
// objects that go are dropped. Game code starts tweens through Tween (tween.h).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/system.h"
#include "engine/tween/tween_request.h"

namespace tw {

class GameObject;
class Transform;
class Runtime;

class TweenSystem : public System {
public:
    explicit TweenSystem(Runtime& /*runtime*/) {}

    // Starts a tween of `object` from a checked request (Tween::start checks it); it joins at
    // the next afterUpdate.
    void start(GameObject& object, TweenRequest request);
    void stop(const GameObject& object);
    int count(const GameObject& object) const;
    // Tweens waiting or running, of all objects.
    std::size_t size() const;

    void afterUpdate(float deltaSeconds) override;

private:
    // What the frame reads comes first, in one cache line; the table stays behind it.
    struct alignas(64) Active {
        Ref<GameObject> object;
        float elapsed = 0;   // seconds into the current loop (two legs for ping-pong)
        float duration = 0;  // seconds of one leg
        Vec3 from{0.0f};
        Vec3 to{0.0f};
        TweenKind kind = TweenKind::Move;
        LoopType loop = LoopType::None;
        EaseType ease = EaseType::Linear;
        bool isLocal = false;
        std::uint8_t axes = 0;  // a bit per axis: move and scale write these, rotate turns these
        bool started = false;
        bool justStarted = false;  // began in this frame's first pass
        bool dead = false;
        float delayLeft = 0;
        std::array<Quat, 3> fixedTurn{};       // rotate-to: turns about x, y, z at the start
        Quat fixedYX{1.0f, 0.0f, 0.0f, 0.0f};  // rotate-to: fixedTurn y × x
        TweenRequest request;
    };

    // A local rotation whose writing waits for the end of the pass (or the next read of
    // world poses or call out), so that turns are worked out together.
    struct Turn {
        Transform* transform = nullptr;
        const Active* tween = nullptr;
        Vec3 angles{0.0f};
        Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // worked out from the angles
    };

    void begin(std::size_t index);
    // The rotation of rotate-to `tween` at these angles, into `out`.
    static void rotationOf(const Active& tween, Vec3 angles, Quat& out);
    // Writes the value at progress `p` (0 start, 1 target); local rotations join turns_.
    void apply(GameObject& object, const Active& tween, float p);
    void applyTurns();
    void complete(Active& tween);
    void drop(Active& tween) {
        tween.dead = true;
        dropped_ = true;
    }

    std::vector<Active> tweens_;
    std::vector<Active> incoming_;  // started during the frame; join at the next pass
    std::vector<Turn> turns_;
    bool waiting_ = false;  // tweens_ may hold tweens whose delay has not ended
    bool dropped_ = false;  // tweens_ may hold dead tweens
};

}  // namespace tw

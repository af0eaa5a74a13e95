#include "engine/tween/tween_system.h"

#include <algorithm>
#include <cmath>

#include "engine/base/assert.h"
#include "engine/core/game_object.h"
#include "engine/tween/ease.h"

namespace tw {

namespace {

Vec3 currentValue(const GameObject& object, const TweenRequest& request) {
    const Transform& t = object.transform();
    switch (request.kind) {
        case TweenKind::Move:
            return request.isLocal ? t.localPosition() : t.position();
        case TweenKind::Rotate:
            return request.isLocal ? t.localEulerAngles() : t.eulerAngles();
        case TweenKind::Scale:
            return t.localScale();
    }
    return Vec3(0.0f);
}

// fmod(t, period) for t >= 0; most frames pass the end of a loop at most once, and then the
// subtraction is exact.
float wrap(float t, float period) {
    if (t < period) return t;
    if (t < 2.0f * period) return t - period;
    return std::fmod(t, period);
}

bool gone(const GameObject* object) {
    return !object || !object->activeInHierarchy() || object->isPendingDestroy();
}

}  // namespace

void TweenSystem::start(GameObject& object, TweenRequest request) {
    if (!request.onComplete.empty()) {
        // A name the target does not list is a mistake in the code that starts the tween:
        // it would do nothing when the tween ends, so it stops the game here instead.
        const GameObject* target = request.completeTarget ? request.completeTarget->get() : &object;
        TW_ASSERT(!target || target->answers(request.onComplete),
                  "a tween's oncomplete names an operation its target does not list");
    }
    Active a;
    a.object = object;
    a.delayLeft = request.delay;
    a.kind = request.kind;
    a.loop = request.loop;
    a.ease = request.ease;
    a.isLocal = request.isLocal;
    for (std::size_t axis = 0; axis < 3; ++axis) {
        if (request.axis(axis)) a.axes = static_cast<std::uint8_t>(a.axes | (1u << axis));
    }
    a.request = std::move(request);
    incoming_.push_back(std::move(a));
}

void TweenSystem::stop(const GameObject& object) {
    for (auto* list : {&tweens_, &incoming_}) {
        for (Active& a : *list) {
            if (a.object.get() == &object) drop(a);
        }
    }
}

int TweenSystem::count(const GameObject& object) const {
    int n = 0;
    for (const auto* list : {&tweens_, &incoming_}) {
        for (const Active& a : *list) {
            if (!a.dead && a.object.get() == &object) ++n;
        }
    }
    return n;
}

std::size_t TweenSystem::size() const {
    std::size_t n = 0;
    for (const auto* list : {&tweens_, &incoming_}) {
        for (const Active& a : *list)
            n += (!a.dead && a.object) ? 1 : 0;
    }
    return n;
}

void TweenSystem::begin(std::size_t index) {
    Active& a = tweens_[index];
    GameObject& object = *a.object.get();
    // Same kind on the same object: an identical running tween wins, any other gives way.
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        Active& other = tweens_[i];
        if (i == index || other.dead || !other.started || other.request.kind != a.request.kind ||
            other.object.get() != &object)
            continue;
        if (other.request == a.request) {
            drop(a);
            return;
        }
        drop(other);
    }
    a.started = true;
    a.justStarted = true;
    a.from = currentValue(object, a.request);
    a.to = a.from;
    for (int axis = 0; axis < 3; ++axis) {
        if (const auto& to = a.request.axis(static_cast<std::size_t>(axis))) a.to[axis] = *to;
    }
    a.duration = a.request.speed ? glm::length(a.to - a.from) / *a.request.speed : a.request.time;
    if (a.request.kind == TweenKind::Rotate) {
        const Vec3 axes[3] = {kVecRight, kVecUp, kVecForward};
        a.axes = 0;
        for (int axis = 0; axis < 3; ++axis) {
            const auto i = static_cast<std::size_t>(axis);
            if (a.from[axis] != a.to[axis]) a.axes = static_cast<std::uint8_t>(a.axes | (1u << i));
            a.fixedTurn[i] = glm::angleAxis(glm::radians(a.from[axis]), axes[i]);
        }
        a.fixedYX = a.fixedTurn[1] * a.fixedTurn[0];
    }
}

void TweenSystem::rotationOf(const Active& tween, Vec3 angles, Quat& out) {
    // All three angles: Euler angles read back from a rotation are not unique, so mixing in
    // live values of the other axes could flip the object. As quatFromEuler (z, then x, then
    // y), with the fixed axes' turns made when the tween began.
    const unsigned axes = tween.axes;
    const Quat yx =
        (axes & 3u) == 0
            ? tween.fixedYX
            : ((axes & 2u) ? glm::angleAxis(glm::radians(angles.y), kVecUp) : tween.fixedTurn[1]) *
                  ((axes & 1u) ? glm::angleAxis(glm::radians(angles.x), kVecRight)
                               : tween.fixedTurn[0]);
    const Quat z =
        (axes & 4u) ? glm::angleAxis(glm::radians(angles.z), kVecForward) : tween.fixedTurn[2];
    // Stored rather than returned: a quaternion handed back from a call is put back together
    // through memory, which stalls the next read of it.
    out = yx * z;
}

void TweenSystem::apply(GameObject& object, const Active& tween, float p) {
    const float eased = tween.ease == EaseType::Linear ? clamp01(p) : applyEase(tween.ease, p);
    // Component by component: vectors of three floats built up in steps go through memory.
    const float x = tween.from.x + (tween.to.x - tween.from.x) * eased;
    const float y = tween.from.y + (tween.to.y - tween.from.y) * eased;
    const float z = tween.from.z + (tween.to.z - tween.from.z) * eased;
    Transform& t = object.transform();
    // A root's world pose is its local pose; reading it as such skips the world matrix.
    const bool local = tween.isLocal || !t.parent();
    if (!local) applyTurns();  // world values read the parents' poses
    if (tween.kind == TweenKind::Rotate) {
        if (local) {
            // Field by field: a whole Turn made on the stack and copied stalls on its reload.
            Turn& pending = turns_.emplace_back();
            pending.transform = &t;
            pending.tween = &tween;
            pending.angles = Vec3(x, y, z);
        } else {
            Quat q;
            rotationOf(tween, Vec3(x, y, z), q);
            t.setRotation(q);
        }
        return;
    }
    // Position and scale write only the axes the table names, so other code may move the rest.
    const unsigned axes = tween.axes;
    Vec3 now(x, y, z);
    if (axes != 7u) {
        const Vec3 was = tween.kind == TweenKind::Scale ? t.localScale()
                         : local                        ? t.localPosition()
                                                        : t.position();
        now = Vec3((axes & 1u) ? x : was.x, (axes & 2u) ? y : was.y, (axes & 4u) ? z : was.z);
    }
    if (tween.kind == TweenKind::Scale) {
        t.setLocalScale(now);
    } else if (local) {
        t.setLocalPosition(now);
    } else {
        t.setPosition(now);
    }
}

void TweenSystem::applyTurns() {
    // Loops of nothing but turns, so that the sines and square roots of several tweens are
    // worked out at once instead of one after another.
    for (Turn& pending : turns_)
        rotationOf(*pending.tween, pending.angles, pending.rotation);
    for (const Turn& pending : turns_)
        pending.transform->setLocalRotation(pending.rotation);
    turns_.clear();
}

void TweenSystem::complete(Active& tween) {
    drop(tween);
    if (tween.request.onComplete.empty()) return;
    applyTurns();  // the call sees every tween before it applied
    GameObject* target =
        tween.request.completeTarget ? tween.request.completeTarget->get() : tween.object.get();
    if (target) target->sendMessage(tween.request.onComplete);
}

void TweenSystem::afterUpdate(float deltaSeconds) {
    if (!incoming_.empty()) {
        for (Active& a : incoming_)
            tweens_.push_back(std::move(a));
        incoming_.clear();
        waiting_ = true;
    }
    // Tweens whose delay ends start first, from the pose of the last frame, so a tween they
    // replace does not move again. Tweens started from completion calls go to incoming_, so
    // tweens_ holds still during both passes.
    if (waiting_) {
        waiting_ = false;
        for (std::size_t i = 0; i < tweens_.size(); ++i) {
            Active& a = tweens_[i];
            if (a.dead || a.started) continue;
            if (gone(a.object.get())) {
                drop(a);
                continue;
            }
            a.delayLeft -= deltaSeconds;
            if (a.delayLeft <= 0.0f) {
                begin(i);
            } else {
                waiting_ = true;
            }
        }
    }
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        Active& a = tweens_[i];
        if (a.dead || !a.started) continue;
        GameObject* object = a.object.get();
        if (gone(object)) {
            drop(a);
            continue;
        }
        if (a.justStarted) {
            a.justStarted = false;
            a.elapsed = -a.delayLeft;  // the part of this frame after the delay
        } else {
            a.elapsed += deltaSeconds;
        }

        const float d = a.duration;
        switch (a.loop) {
            case LoopType::None:
                if (a.elapsed >= d) {
                    apply(*object, a, 1.0f);
                    complete(a);
                } else {
                    apply(*object, a, a.elapsed / d);
                }
                break;
            case LoopType::Loop:
                if (d <= 0.0f) {
                    apply(*object, a, 1.0f);
                    break;
                }
                a.elapsed = wrap(a.elapsed, d);
                apply(*object, a, a.elapsed / d);
                break;
            case LoopType::PingPong: {
                if (d <= 0.0f) {
                    apply(*object, a, 1.0f);
                    break;
                }
                a.elapsed = wrap(a.elapsed, 2.0f * d);
                const float u = a.elapsed / d;  // 0..1 out, 1..2 back
                apply(*object, a, u <= 1.0f ? u : 2.0f - u);
                break;
            }
        }
    }
    applyTurns();
    if (dropped_) {
        dropped_ = false;
        std::erase_if(tweens_, [](const Active& a) { return a.dead; });
    }
}

}  // namespace tw

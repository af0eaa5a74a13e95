#include "game/effects/gull_flock.h"

#include <cmath>

#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/effects/decor_sprites.h"
#include "game/effects/effect_clock.h"

namespace tw {

// A yaw about y, then a pitch about the gull's own x, each a half-angle turn built without
// trigonometry (a turn by the angle between a and b is the quaternion 1 + a·b, a × b, scaled).
Quat gullFacing(Vec3 v) {
    const float level = std::sqrt(v.x * v.x + v.z * v.z);
    const float speed = std::sqrt(level * level + v.y * v.y);
    // Yaw from +z to the heading; a gull heading straight back turns half round about y.
    float yawW = level + v.z, yawY = v.x;
    if (yawW < 1e-6f * level && std::fabs(yawY) < 1e-6f * level) {
        yawW = 0.0f;
        yawY = 1.0f;
    }
    // Pitch from level to the climb (a climb turns +z up, which is a turn about -x).
    const float pitchW = speed + level, pitchX = -v.y;
    return Quat{yawW * pitchW, yawW * pitchX, yawY * pitchW, -yawY * pitchX};
}

void GullFlock::awake() {
    FlockDef def = flight;
    if (!onCanvas) def.center += transform().position();
    flock_ = std::make_unique<Flock>(def);
    flapOffsets_.clear();
    for (int i = 0; i < flock_->count(); ++i) {
        const float offset = kTwoPi * std::fmod(0.37f * static_cast<float>(i), 1.0f);
        flapOffsets_.push_back({std::cos(offset), std::sin(offset)});
    }
    for (int i = 0; i < flock_->count(); ++i)
        makeGull(i);
}

void GullFlock::makeGull(int index) {
    GameObjectDef g;
    g.name = "gull";
    g.parent = &gameObject();
    GameObject& gull = gameObject().scene().create(g);
    if (onCanvas) {
        auto& rect = gull.addComponent<ui::RectTransform>();
        rect.sizeDelta = gullPixels;
        auto& image = gull.addComponent<ui::Image>();
        image.sprite = decorSprite(DecorSprite::Gull);
        image.color = gullColor;
        image.raycastTarget = false;  // presses go to the menu behind the birds
    } else {
        // One mesh for all: wings spread along x, the body along z (forward).
        static const std::shared_ptr<const Mesh> wings = Mesh::box({1.1f, 0.06f, 0.32f});
        Material look;
        look.color = gullColor;
        gull.addComponent<MeshRenderer>(wings, look);
    }
    gulls_.emplace_back(gull);
    Placing at = placing();
    at.allTurn = true;
    placeGull(index, at);
}

void GullFlock::update() {
    if (!flock_) return;
    const float dt = effectDeltaSeconds(false);
    obstacles_.clear();
    for (const auto& mast : masts) {
        if (!mast || !mast->activeInHierarchy()) continue;
        const Vec3 foot = mast->transform().position();
        obstacles_.push_back({foot, mastRadius, foot.y + mastHeight});
    }
    flock_->step(dt, obstacles_);
    flapTime_ = std::fmod(flapTime_ + dt * flapsPerSecond, 1.0f);
    // The gulls are children of this object: their world poses are turned into local ones with
    // this object's pose, found once for all of them.
    Placing at = placing();
    at.flapSin = std::sin(kTwoPi * flapTime_);
    at.flapCos = std::cos(kTwoPi * flapTime_);
    for (int i = 0; i < flock_->count(); ++i)
        placeGull(i, at);
}

GullFlock::Placing GullFlock::placing() const {
    Placing at;
    const Transform& t = transform();
    at.origin = t.position();
    // Most flocks hang from an object that is only moved: then a world pose is the local one
    // shifted, which saves a matrix and a turn per gull.
    at.shiftOnly = t.rotation() == Quat{1.0f, 0.0f, 0.0f, 0.0f} && t.lossyScale() == Vec3{1.0f};
    if (!at.shiftOnly) {
        at.toLocal = t.worldToLocalMatrix();
        at.toLocalTurn = glm::inverse(t.rotation());
    }
    return at;
}

void GullFlock::placeGull(int i, const Placing& at) {
    GameObject* gull = gulls_[static_cast<std::size_t>(i)].get();
    if (!gull) return;
    Transform& t = gull->transform();
    const Vec3 p = flock_->position(i);
    const Vec3 v = flock_->velocity(i);
    // Each gull flaps a little out of step with the next: sin(flap + offset), expanded.
    const auto k = static_cast<std::size_t>(i);
    const float flap = at.flapSin * flapOffsets_[k].x + at.flapCos * flapOffsets_[k].y;
    if (onCanvas) {
        const Vec3 from = p - flock_->def().center;
        t.setLocalPosition({from.x * pixelsPerMetre, from.z * pixelsPerMetre, 0.0f});
        t.setLocalScale({v.x < 0.0f ? -1.0f : 1.0f, 0.8f + 0.2f * flap, 1.0f});
        return;
    }
    // A gull turns to its heading when it steers (a few degrees at most between its turns),
    // and every frame under a turned or scaled object, whose own turns it must not take on.
    const bool turn =
        (at.allTurn || !at.shiftOnly || flock_->steeredLast(i)) && v.x * v.x + v.z * v.z > 1e-4f;
    if (at.shiftOnly) {
        t.setLocalPosition(p - at.origin);
        if (turn) t.setLocalRotation(gullFacing(v));
    } else {
        t.setLocalPosition(Vec3(at.toLocal * Vec4(p, 1.0f)));
        if (turn) t.setLocalRotation(at.toLocalTurn * gullFacing(v));
    }
    t.setLocalScale({0.75f + 0.25f * flap, 1.0f, 1.0f});
}

}  // namespace tw

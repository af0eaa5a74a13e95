#include "game/effects/gull_flock.h"

#include <cmath>

#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/render/mesh.h"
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
    const int n = flock_->count();
    flapOffsets_.clear();
    for (int i = 0; i < n; ++i) {
        const float offset = kTwoPi * std::fmod(0.37f * static_cast<float>(i), 1.0f);
        flapOffsets_.push_back({std::cos(offset), std::sin(offset)});
    }
    if (onCanvas) {
        for (int i = 0; i < n; ++i)
            makeSprite();
        poseSprites(0.0f, 1.0f);
        return;
    }
    // One mesh for all: wings spread along x, the body along z (forward).
    static const std::shared_ptr<const Mesh> wings = Mesh::box({1.1f, 0.06f, 0.32f});
    Material look;
    look.color = gullColor;
    auto& batch = gameObject().addComponent<InstancedMeshBatch>(wings, look);
    batch.setInstanceCount(n);
    batch_ = batch;
    wingSides_.assign(static_cast<std::size_t>(n), Vec2{1.0f, 0.0f});
    poseInstances(0.0f, 1.0f, true);
}

void GullFlock::makeSprite() {
    GameObjectDef g;
    g.name = "gull";
    g.parent = &gameObject();
    GameObject& gull = gameObject().scene().create(g);
    auto& rect = gull.addComponent<ui::RectTransform>();
    rect.sizeDelta = gullPixels;
    auto& image = gull.addComponent<ui::Image>();
    image.sprite = decorSprite(DecorSprite::Gull);
    image.color = gullColor;
    image.raycastTarget = false;  // presses go to the menu behind the birds
    gulls_.emplace_back(gull);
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
    const float flapSin = std::sin(kTwoPi * flapTime_);
    const float flapCos = std::cos(kTwoPi * flapTime_);
    if (onCanvas)
        poseSprites(flapSin, flapCos);
    else
        poseInstances(flapSin, flapCos, false);
}

void GullFlock::poseSprites(float flapSin, float flapCos) {
    for (int i = 0; i < flock_->count(); ++i) {
        GameObject* gull = gulls_[static_cast<std::size_t>(i)].get();
        if (!gull) continue;
        const Vec3 from = flock_->position(i) - flock_->def().center;
        const Vec2 off = flapOffsets_[static_cast<std::size_t>(i)];
        // Each gull flaps a little out of step with the next: sin(flap + offset), expanded.
        const float flap = flapSin * off.x + flapCos * off.y;
        Transform& t = gull->transform();
        t.setLocalPosition({from.x * pixelsPerMetre, from.z * pixelsPerMetre, 0.0f});
        t.setLocalScale({flock_->velocity(i).x < 0.0f ? -1.0f : 1.0f, 0.8f + 0.2f * flap, 1.0f});
    }
}

// A gull's matrix is its wings' right (scaled by the beat), its up, its forward and its place,
// by columns: the turn of gullFacing without building the quaternion. The right stays level,
// so it is kept as x and z; up and forward change only when the gull turns, and stay in the
// matrix between its turns.
void GullFlock::poseInstances(float flapSin, float flapCos, bool all) {
    InstancedMeshBatch* batch = batch_.get();
    if (!batch || batch->instanceCount() != flock_->count()) return;
    Mat4* m = batch->matrices().data();
    Vec2* side = wingSides_.data();
    const int n = flock_->count();
    const int first = all ? 0 : flock_->lastTurn();
    const int every = all ? 1 : flock_->steerGroupCount();
    for (int i = first; i < n; i += every) {
        const Vec3 v = flock_->velocity(i);
        const float level2 = v.x * v.x + v.z * v.z;
        if (level2 <= 1e-4f) continue;  // straight up or down: it keeps its last heading
        const float level = std::sqrt(level2);
        const Vec3 f = v / std::sqrt(level2 + v.y * v.y);
        const Vec2 r{v.z / level, -v.x / level};  // up × forward, level
        side[i] = r;
        m[i][1] = Vec4{f.y * r.y, f.z * r.x - f.x * r.y, -f.y * r.x, 0.0f};  // forward × right
        m[i][2] = Vec4{f, 0.0f};
    }
    for (int i = 0; i < n; ++i) {
        // Each gull flaps a little out of step with the next: sin(flap + offset), expanded.
        const Vec2 off = flapOffsets_[static_cast<std::size_t>(i)];
        const float span = 0.75f + 0.25f * (flapSin * off.x + flapCos * off.y);
        m[i][0] = Vec4{side[i].x * span, 0.0f, side[i].y * span, 0.0f};
        m[i][3] = Vec4{flock_->position(i), 1.0f};
    }
}

}  // namespace tw

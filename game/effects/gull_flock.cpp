#include "game/effects/gull_flock.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/render/mesh.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/effects/decor_sprites.h"
#include "game/effects/effect_clock.h"
#include "game/models/props.h"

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
    flapCos_.clear();
    flapSin_.clear();
    for (int i = 0; i < n; ++i) {
        const float offset = kTwoPi * std::fmod(0.37f * static_cast<float>(i), 1.0f);
        flapCos_.push_back(std::cos(offset));
        flapSin_.push_back(std::sin(offset));
    }
    if (onCanvas) {
        for (int i = 0; i < n; ++i)
            makeSprite();
        poseSprites(0.0f, 1.0f);
        return;
    }
    // One model for all: wings spread along x, the body along z (forward).
    Material look;
    look.color = gullColor;
    auto& batch = gameObject().addComponent<InstancedMeshBatch>(models::gull(), look);
    batch.setInstanceCount(n);
    batch_ = batch;
    const auto gulls = static_cast<std::size_t>(n);
    for (auto* v : {&forwardX_, &forwardY_, &rightZ_, &wingX_, &wingZ_})
        v->assign(gulls, 0.0f);
    forwardZ_.assign(gulls, 1.0f);
    rightX_.assign(gulls, 1.0f);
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
        const auto k = static_cast<std::size_t>(i);
        // Each gull flaps a little out of step with the next: sin(flap + offset), expanded.
        const float flap = flapSin * flapCos_[k] + flapCos * flapSin_[k];
        Transform& t = gull->transform();
        t.setLocalPosition({from.x * pixelsPerMetre, from.z * pixelsPerMetre, 0.0f});
        t.setLocalScale({flock_->velocity(i).x < 0.0f ? -1.0f : 1.0f, 0.8f + 0.2f * flap, 1.0f});
    }
}

namespace {

// One column of a matrix, written in one go.
using Column = float __attribute__((vector_size(4 * sizeof(float))));

void setColumn(Mat4& m, int c, Column v) {
    std::memcpy(&m[c], &v, sizeof v);
}

// The forward and the level right of birds [from, to) flying at (vx, vy, vz); one straight up
// or down keeps its last heading. Branch-free, so that it runs over packed floats.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
[[gnu::target_clones("avx2", "default")]]
#endif
void headings(int from, int to, const float* vx, const float* vy, const float* vz, float* fx,
              float* fy, float* fz, float* rx, float* rz) {
#pragma omp simd
    for (int i = from; i < to; ++i) {
        const float level2 = vx[i] * vx[i] + vz[i] * vz[i];
        const bool turns = level2 > 1e-4f;
        const float level = std::sqrt(turns ? level2 : 1.0f);
        const float speed = std::sqrt(turns ? level2 + vy[i] * vy[i] : 1.0f);
        const float both = 1.0f / (level * speed);
        const float overLevel = speed * both, overSpeed = level * both;
        fx[i] = turns ? vx[i] * overSpeed : fx[i];
        fy[i] = turns ? vy[i] * overSpeed : fy[i];
        fz[i] = turns ? vz[i] * overSpeed : fz[i];
        rx[i] = turns ? vz[i] * overLevel : rx[i];  // up × forward, level
        rz[i] = turns ? -vx[i] * overLevel : rz[i];
    }
}

}  // namespace

// A gull's matrix is its wings' right (scaled by the beat), its up, its forward and its place,
// by columns: the turn of gullFacing without building the quaternion. The right stays level.
// Up and forward change only when the gull turns: they are written then and stay in the
// matrix between its turns.
void GullFlock::turnGulls(int from, int to) {
    const float* vx = flock_->velocityAxis(0).data();
    const float* vy = flock_->velocityAxis(1).data();
    const float* vz = flock_->velocityAxis(2).data();
    float *fx = forwardX_.data(), *fy = forwardY_.data(), *fz = forwardZ_.data();
    float *rx = rightX_.data(), *rz = rightZ_.data();
    headings(from, to, vx, vy, vz, fx, fy, fz, rx, rz);
    Mat4* m = batch_->matrices().data();
    for (int i = from; i < to; ++i) {
        // Up is forward × right.
        setColumn(m[i], 1,
                  Column{fy[i] * rz[i], fz[i] * rx[i] - fx[i] * rz[i], -fy[i] * rx[i], 0.0f});
        setColumn(m[i], 2, Column{fx[i], fy[i], fz[i], 0.0f});
    }
}

void GullFlock::poseInstances(float flapSin, float flapCos, bool all) {
    InstancedMeshBatch* batch = batch_.get();
    if (!batch || batch->instanceCount() != flock_->count()) return;
    const int n = flock_->count();
    if (all) {
        turnGulls(0, n);
    } else {
        // The gulls that steered, from the first on, wrapping past the last to the first.
        const int first = flock_->firstSteered(), count = flock_->steeringCount();
        turnGulls(first, std::min(first + count, n));
        turnGulls(0, first + count - n);
    }
    // Each gull flaps a little out of step with the next: sin(flap + offset), expanded.
    const float* offCos = flapCos_.data();
    const float* offSin = flapSin_.data();
    const float *rx = rightX_.data(), *rz = rightZ_.data();
    float *spanX = wingX_.data(), *spanZ = wingZ_.data();
#pragma omp simd
    for (int i = 0; i < n; ++i) {
        const float span = 0.75f + 0.25f * (flapSin * offCos[i] + flapCos * offSin[i]);
        spanX[i] = rx[i] * span;
        spanZ[i] = rz[i] * span;
    }
    const float* px = flock_->positionAxis(0).data();
    const float* py = flock_->positionAxis(1).data();
    const float* pz = flock_->positionAxis(2).data();
    Mat4* m = batch->matrices().data();
    for (int i = 0; i < n; ++i) {
        setColumn(m[i], 0, Column{spanX[i], 0.0f, spanZ[i], 0.0f});
        setColumn(m[i], 3, Column{px[i], py[i], pz[i], 1.0f});
    }
}

}  // namespace tw

#include "game/effects/gull_flock.h"

#include <cmath>

#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "game/effects/effect_clock.h"

namespace tw {

void GullFlock::awake() {
    FlockDef def = flight;
    def.center += transform().position();
    flock_ = std::make_unique<Flock>(def);
    // One mesh for all: wings spread along x, the body along z (forward).
    static const std::shared_ptr<const Mesh> wings = Mesh::box({1.1f, 0.06f, 0.32f});
    Material look;
    look.color = gullColor;
    for (int i = 0; i < flock_->count(); ++i) {
        GameObjectDef g;
        g.name = "gull";
        g.parent = &gameObject();
        GameObject& gull = gameObject().scene().create(g);
        gull.addComponent<MeshRenderer>(wings, look);
        gull.transform().setPosition(flock_->position(i));
        gulls_.emplace_back(gull);
    }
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
    for (int i = 0; i < flock_->count(); ++i) {
        GameObject* gull = gulls_[static_cast<std::size_t>(i)].get();
        if (!gull) continue;
        Transform& t = gull->transform();
        const Vec3 p = flock_->position(i);
        const Vec3 v = flock_->velocity(i);
        t.setPosition(p);
        if (v.x * v.x + v.z * v.z > 1e-4f) t.lookAt(p + v);
        // Each gull flaps a little out of step with the next.
        const float phase = flapTime_ + 0.37f * static_cast<float>(i);
        t.setLocalScale({0.75f + 0.25f * std::sin(kTwoPi * phase), 1.0f, 1.0f});
    }
}

}  // namespace tw

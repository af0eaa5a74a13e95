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

void GullFlock::awake() {
    FlockDef def = flight;
    if (!onCanvas) def.center += transform().position();
    flock_ = std::make_unique<Flock>(def);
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
    placeGull(index);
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
    for (int i = 0; i < flock_->count(); ++i)
        placeGull(i);
}

void GullFlock::placeGull(int i) {
    GameObject* gull = gulls_[static_cast<std::size_t>(i)].get();
    if (!gull) return;
    Transform& t = gull->transform();
    const Vec3 p = flock_->position(i);
    const Vec3 v = flock_->velocity(i);
    // Each gull flaps a little out of step with the next.
    const float flap = std::sin(kTwoPi * (flapTime_ + 0.37f * static_cast<float>(i)));
    if (onCanvas) {
        const Vec3 from = p - flock_->def().center;
        t.setLocalPosition({from.x * pixelsPerMetre, from.z * pixelsPerMetre, 0.0f});
        t.setLocalScale({v.x < 0.0f ? -1.0f : 1.0f, 0.8f + 0.2f * flap, 1.0f});
        return;
    }
    t.setPosition(p);
    if (v.x * v.x + v.z * v.z > 1e-4f) t.lookAt(p + v);
    t.setLocalScale({0.75f + 0.25f * flap, 1.0f, 1.0f});
}

}  // namespace tw

#include "kits/weapons/projectile.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "kits/weapons/shot.h"

namespace tw {

void Projectile::launch(const WeaponDef& weapon, Vec3 velocity, GameObject* shooterRoot) {
    weapon_ = weapon;
    velocity_ = velocity;
    shooter_ = shooterRoot;
    travelled_ = 0.0f;
    done_ = false;
}

void Projectile::fixedUpdate() {
    if (done_) return;
    const float dt = time().deltaTime();
    if (weapon_.projectileGravity) velocity_ += Physics::gravity() * dt;
    const float speed = glm::length(velocity_);
    const float step = std::min(speed * dt, weapon_.range - travelled_);
    if (step <= 0.0f || speed <= 0.0f) {
        done_ = true;
        destroy(gameObject());
        return;
    }
    const Vec3 from = transform().position();
    const Vec3 direction = velocity_ / speed;
    // A little past the step, so that a face exactly where the step ends is not missed and
    // then skipped from inside at the next step.
    constexpr float kSkin = 0.01f;
    if (auto hit =
            castIgnoring(Ray{from, direction}, step + kSkin, weapon_.layerMask, shooter_.get())) {
        transform().setPosition(hit->point);
        showStrike(*hit);
        deliverHit(*hit, weapon_, shooter_.get(), direction);
        done_ = true;
        destroy(gameObject());
        return;
    }
    transform().setPosition(from + direction * step);
    travelled_ += step;
}

}  // namespace tw

/*
 * Turns stick and fire-button input into movement, facing and shots for the on-foot player. Each
 * update works in the horizontal plane of the view: it moves the body, picks an aim target while
 * fire is held, turns towards it at a limited rate, and fires once the facing is close enough. A
 * dead player stops before any input is read.
 */
#include "kits/shooter/shooter_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/input/virtual_input.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "kits/shooter/health.h"
#include "kits/shooter/turret.h"
#include "kits/weapons/damageable.h"
#include "kits/weapons/weapon_controller.h"

namespace tw {

namespace {

// Gives the horizontal unit direction, or exactly zero when the vector is almost vertical; callers
// compare against that zero.
Vec3 flat(Vec3 v) {
    v.y = 0.0f;
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : Vec3(0.0f);
}

}  // namespace

void ShooterController::start() {
    if (!weapon) weapon = gameObject().getComponentInChildren<WeaponController>();
}

Vec3 ShooterController::viewForward() const {
    if (GameObject* v = view.get()) return flat(v->transform().forward());
    if (Camera* camera = Camera::main()) return flat(camera->forward());
    return kVecForward;
}

Vec3 ShooterController::viewPosition() const {
    if (GameObject* v = view.get()) return v->transform().position();
    if (Camera* camera = Camera::main()) return camera->transform().position();
    return transform().position();
}

// Picks the living candidate nearest to the player within the range. The angle is measured from
// the view's position but the distance from the player's own. A candidate with no Damageable on it
// or its parents counts as a valid target.
GameObject* ShooterController::findAimTarget(Vec3 forward) const {
    if (!(aimAssistDegrees > 0.0f)) return nullptr;
    const Vec3 own = transform().position();
    // The cone opens from the view, so that an enemy drawn between the camera and the player
    // (behind the player's back) is found as well as one ahead.
    const Vec3 eye = viewPosition();
    // The setting is the angle to either side of forward: 30 gives a cosine of about 0.866, and
    // 180 gives -1, which accepts every direction.
    const float minCos = std::cos(glm::radians(std::min(aimAssistDegrees, 180.0f)));
    GameObject* best = nullptr;
    float bestDistance = aimAssistRange;
    for (const std::string& tag : aimAssistTags) {
        for (GameObject* candidate : runtime().findWithTag(tag)) {
            const Vec3 at = candidate->transform().position();
            const float distance = glm::length(at - own);
            // bestDistance starts as the range limit and shrinks with each find, so one test
            // covers both range and nearest.
            if (distance > bestDistance || glm::dot(flat(at - eye), forward) < minCos) continue;
            if (auto* life = candidate->getComponentInParent<Damageable>();
                life && !life->alive()) {
                continue;
            }
            best = candidate;
            bestDistance = distance;
        }
    }
    return best;
}

void ShooterController::update() {
    Rigidbody* body = gameObject().getComponent<Rigidbody>();
    // A kinematic or inactive body is not driven by velocity here, so the transform is moved
    // directly instead.
    if (body && (body->isKinematic() || !body->isActiveAndEnabled())) body = nullptr;
    const auto* health = gameObject().getComponent<CharacterHealth>();
    if (health && !health->alive()) {
        moveDirection_ = Vec3(0.0f);
        firing_ = false;
        aimTarget_.reset();
        // Stops the horizontal motion but keeps the vertical speed, so a player who dies in the
        // air goes on falling.
        if (body) body->setVelocity({0.0f, body->velocity().y, 0.0f});
        return;
    }

    Vec3 forward = viewForward();
    if (forward == Vec3(0.0f)) forward = kVecForward;  // looking straight down or up
    const Vec3 right = glm::cross(kVecUp, forward);    // left-handed: up × forward is right
    Vec2 stick{Input::getAxis(horizontalAxis), Input::getAxis(verticalAxis)};
    // A full diagonal of (1, 1) becomes about (0.71, 0.71), so it is no faster than straight
    // ahead, while a half-pushed stick still gives half speed.
    if (glm::length(stick) > 1.0f) stick = glm::normalize(stick);
    const Vec3 move = right * stick.x + forward * stick.y;
    const float amount = glm::length(move);
    moveDirection_ = amount > 1e-4f ? move / amount : Vec3(0.0f);

    const float dt = time().deltaTime();
    if (body) {
        const Vec3 v = move * moveSpeed;
        body->setVelocity({v.x, body->velocity().y, v.z});
    } else if (dt > 0.0f) {
        transform().translate(move * moveSpeed * dt, Space::World);
    }

    firing_ = VirtualInput::getButton(fireButton);
    aimTarget_ = firing_ ? findAimTarget(forward) : nullptr;
    Vec3 aim = forward;
    if (GameObject* target = aimTarget_.get()) {
        // A target straight above or below has no horizontal direction, so the aim stays on the
        // view's forward.
        if (Vec3 toTarget = flat(target->transform().position() - transform().position());
            toTarget != Vec3(0.0f)) {
            aim = toTarget;
        }
    }
    const Vec3 facing = firing_ ? aim : moveDirection_;
    if (facing != Vec3(0.0f)) {
        const Quat wanted = lookRotation(facing);
        transform().setRotation(
            rotateTowards(transform().rotation(), wanted, turnDegreesPerSecond * dt));
    }
    if (firing_ && weapon) {
        // Measured after this frame's turn: 90 degrees off with an 18 degree step leaves 72, and
        // the weapon waits until the rest is within tolerance. The clamp keeps rounding just past
        // 1 from making acos return NaN.
        const float off =
            std::acos(std::clamp(glm::dot(flat(transform().forward()), aim), -1.0f, 1.0f));
        if (glm::degrees(off) <= aimToleranceDegrees) weapon->fire();
    }
}

}  // namespace tw

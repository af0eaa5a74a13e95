/*
 * Points a gun by one of three paths per frame: turning to rest, searching, or tracking and
 * firing. A searching frame only stores the target, weapon index and time, so turning and firing
 * start on the next update.
 */
#include "game/control/my_player_look.h"

#include "engine/core/runtime.h"
#include "game/core/game_manager.h"
#include "kits/weapons/weapon_controller.h"

namespace tw {

Quat nlerp(Quat from, Quat to, float t) {
    t = clamp01(t);
    // A rotation and its negation are the same turn, so flipping one end keeps the blend on the
    // shorter arc.
    if (glm::dot(from, to) < 0.0f) to = -to;
    return glm::normalize(Quat(from.w + (to.w - from.w) * t, from.x + (to.x - from.x) * t,
                               from.y + (to.y - from.y) * t, from.z + (to.z - from.z) * t));
}

void myPlayerLook::start() {
    weapon = getComponent<WeaponController>();
}

void myPlayerLook::update() {
    GameManager& gm = GameManager::Instance();
    const float dt = time().deltaTime();
    Transform& own = transform();

    if (!gm.startShooting) {
        // At rest; a target held stays for when shooting is allowed again.
        if (!defaultPos) return;
        const Quat rest = defaultPos->transform().rotation();
        gm.targetLok = rest;
        // At 0.02 s a frame this covers 6% of the remaining turn; the clamp in nlerp keeps a frame
        // over 1/3 s from overshooting.
        own.setRotation(nlerp(own.rotation(), rest, dt * kTurnRate));
        return;
    }

    GameObject* aimed = target.get();
    if (!aimed) {
        search();
        return;
    }
    const Vec3 d = aimed->transform().position() - own.position();
    const Quat look = lookRotation(d, kVecUp);
    gm.targetLok = look;
    own.setRotation(nlerp(own.rotation(), look, dt * kTurnRate));
    const float length = glm::length(d);
    // The length test comes first so that a target at the gun's own position causes no division by
    // zero.
    if (length > 0.0f && glm::dot(d / length, own.forward()) > kFireAlignment && weapon)
        weapon->launchWeapon(indexWeapon);
    if (time().time() > timeAIattack + kTargetSeconds) target.reset();
}

void myPlayerLook::search() {
    const Vec3 here = transform().position();
    for (const std::string& tag : TargetTag) {
        // Each tag searches from the full radius again, so the last tag with an object in
        // range wins.
        float best = Distance;
        for (GameObject* candidate : runtime().findWithTag(tag)) {
            const float d = glm::distance(candidate->transform().position(), here);
            if (best > d) {
                target = *candidate;
                // Drawn again for each nearer candidate; the last draw stands.
                if (weapon && weapon->weaponCount() > 0)
                    indexWeapon = random().range(0, weapon->weaponCount());
                timeAIattack = time().time();
                best = d;
            }
        }
    }
}

}  // namespace tw

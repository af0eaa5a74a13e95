/*
 * Adds hit, smoke, death and wake components to actors that are already built, and ties their
 * deaths to a burst or a puff.
 */
#include "game/scenes/effect_parts.h"

#include "game/scenes/scene_kit.h"
#include "kits/fx/death_burst.h"
#include "kits/fx/effects.h"
#include "kits/fx/hit_flash.h"
#include "kits/fx/wake.h"
#include "kits/shooter/health.h"
#include "kits/weapons/damage_smoke.h"
#include "kits/weapons/hit_points.h"

namespace tw::scenes {

void wreckable(Scene& scene, GameObject& root, HitPoints& receiver, const WreckLook& look) {
    root.addComponent<fx::HitFlash>();
    root.addComponent<DamageSmoke>().offset = look.smokeAt;
    // Beside the vehicle, not under it: the burst outlives the wreck's removal.
    Transform* parent = root.transform().parent();
    // Named after the vehicle, so a root "tank1" gets "tank1Burst"; a vehicle without a parent
    // passes null here.
    GameObject& burst = object(scene, root.name() + "Burst",
                               {.parent = parent ? &parent->gameObject() : nullptr,
                                .active = false});
    auto& b = burst.addComponent<fx::DeathBurst>();
    b.look = fx::DeathBurst::Look::Wreck;
    b.scale = look.scale;
    b.trim = look.trim;
    b.offset = look.burstAt;
    receiver.deathEffect = burst;
}

void puffsWhenOut(GameObject& root, HealthBase& health) {
    root.addComponent<fx::HitFlash>();
    // The callback keeps a Ref and checks it when death comes, so a soldier object already gone
    // gives no puff.
    Ref<GameObject> self = root;
    health.onDeath = [self] {
        // One metre above the root's position at that moment: a soldier at y 4.5 puffs at 5.5.
        if (GameObject* g = self.get()) fx::poof(g->transform().position() + Vec3(0, 1.0f, 0));
    };
}

void leavesWake(GameObject& boat, float sternZ, float bowZ, float halfBeam) {
    auto& wake = boat.addComponent<fx::Wake>();
    wake.sternZ = sternZ;
    wake.bowZ = bowZ;
    wake.halfBeam = halfBeam;
}

}  // namespace tw::scenes

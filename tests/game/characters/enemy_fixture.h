// Enemy soldiers on a baked yard: a navigation agent, an animator with the brain's parameters,
// a shooter-package health, a turret below them, the brain, IK and a body that vanishes after
// death; the on-foot gunner (the controller's playerShooter entry 0) has a health and a body.
#pragma once

#include <memory>
#include <string>

#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/physics/capsule_collider.h"
#include "game/characters/enemy_shooting_ai.h"
#include "game/characters/ik_control.h"
#include "game/objectives/destroy_self.h"
#include "kits/shooter/health.h"
#include "kits/shooter/turret.h"
#include "tests/game/objectives/objectives_fixture.h"

namespace tw::test {

// The enemy's animator: the brain's flags and the combat kits' triggers.
inline std::shared_ptr<const AnimatorController> soldierController() {
    AnimatorControllerBuilder b;
    for (const char* flag : {"run", "walk", "shoot", "idle", "attack"})
        b.addBool(flag);
    b.addTrigger("hit");
    b.addTrigger("death");
    AnimatorNode idle = b.addState({.name = "idle", .loop = true});
    AnimatorNode dead = b.addState({.name = "death"});
    b.addTransition(AnimatorNode::anyState(), dead).whenTrigger("death");
    (void)idle;
    return b.build();
}

class EnemyTest : public ObjectivesTest {
protected:
    // A 60 x 60 yard baked for agents, the gunner's body and health, and `more` after that.
    void yard(std::function<void(Scene&)> more = {}) {
        extras = [this, more](Scene& s) {
            m.player->setTag("Untagged");  // only the gunner is a target here
            GameObject& ground = make(s, "yard");
            ground.addComponent<NavMeshSurface>();
            make(s, "floor", {0, -0.5f, 0}, "Untagged", &ground)
                .addComponent<BoxCollider>(BoxColliderDef{.size = {60, 1, 60}});
            gunnerHealth = m.gunner->addComponent<CharacterHealth>();
            m.gunner->addComponent<CapsuleCollider>(CapsuleColliderDef{.center = {0, 1, 0}});
            if (more) more(s);
        };
    }
    // An enemy standing at `at`, following from `followDistance`.
    enemyShootingAI& soldier(Scene& s, const std::string& name, Vec3 at,
                             float followDistance = 20.0f) {
        GameObject& e = make(s, name, at, "Enemy");
        e.addComponent<NavMeshAgent>();
        e.addComponent<Animator>(controller_);
        e.addComponent<Health>().maximum = 30.0f;
        e.addComponent<CapsuleCollider>(CapsuleColliderDef{.center = {0, 1, 0}});
        auto& turret =
            make(s, name + "-gun", {0, 1.5f, 0.6f}, "Untagged", &e).addComponent<Turret>();
        turret.setEnabled(false);
        auto& brain = e.addComponent<enemyShootingAI>();
        brain.maxFollowDistance = followDistance;
        auto& body = e.addComponent<destroySelf>();
        body.waitingTimeToHide = 3.0f;
        body.setEnabled(false);
        e.addComponent<IKControl>().player = e;
        return brain;
    }
    // Puts the enemy where it stands on the mesh and the gunner `distance` ahead of it along
    // +z, at the same height, so that the next frame's band sees exactly that distance.
    void apart(enemyShootingAI& enemy, float distance) {
        const Vec3 at = enemy.transform().position();
        m.gunner->transform().setPosition(at + Vec3(0, 0, distance));
    }
    static bool flag(const enemyShootingAI& e, const char* name) {
        return e.getComponent<Animator>()->getBool(name);
    }
    static NavMeshAgent& agentOf(const Component& c) { return *c.getComponent<NavMeshAgent>(); }
    static Turret& turretOf(const Component& c) { return *c.getComponentInChildren<Turret>(true); }

    Ref<CharacterHealth> gunnerHealth;

private:
    std::shared_ptr<const AnimatorController> controller_ = soldierController();
};

}  // namespace tw::test

// Combat scenes in code: hooks that record what the rules ask of the game, and shootable
// objects with colliders.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "kit_fixture.h"
#include "kits/weapons/combat_hooks.h"

namespace tw::test {

// Records each hook call as "hook:object name", and answers whether deaths count and the
// outcome.
class RecordingHooks : public CombatHooks {
public:
    bool deathsCount = false;
    bool won = false;
    int kills = 0;
    std::vector<std::string> calls;
    mutable std::vector<std::string> asked;  // the victims killCounts was asked about

    bool killCounts(const GameObject& victim) const override {
        asked.push_back(victim.name());
        return deathsCount;
    }
    bool missionWon() const override { return won; }
    void addKill() override { ++kills; }
    void enemyHit(GameObject& enemy) override { calls.push_back("enemyHit:" + enemy.name()); }
    void headShot(GameObject& enemy) override { calls.push_back("headShot:" + enemy.name()); }
    void enemyDied(GameObject& enemy) override { calls.push_back("enemyDied:" + enemy.name()); }
    void shooterPlayerDied(GameObject& player) override {
        calls.push_back("shooterPlayerDied:" + player.name());
    }
    void vehiclePlayerDied(GameObject& player) override {
        calls.push_back("vehiclePlayerDied:" + player.name());
    }
};

class CombatTest : public KitTest {
protected:
    CombatTest() : hooks_(std::make_shared<RecordingHooks>()) { Combat::setHooks(hooks_); }

    RecordingHooks& hooks() { return *hooks_; }

    // A 1 x 2 x 1 box standing on the ground at `at`, to be shot.
    GameObject& body(const std::string& name, Vec3 at, const std::string& tag = "Enemy") {
        GameObject& g = scene().create({.name = name, .tag = tag, .localPosition = at});
        g.addComponent<BoxCollider>(BoxColliderDef{.center = {0, 1, 0}, .size = {1, 2, 1}});
        return g;
    }

    std::shared_ptr<RecordingHooks> hooks_;
};

}  // namespace tw::test

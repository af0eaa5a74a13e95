// Level 7, on foot: the harbour beside the ship, the prison and the person to protect.
#include "game/scenes/levels.h"

#include <string>

#include "engine/anim/animator.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "game/characters/character_animations.h"
#include "game/characters/enemy_shooting_ai.h"
#include "game/characters/figure_look.h"
#include "game/characters/gait_animation.h"
#include "game/characters/prisoner_patroling.h"
#include "game/characters/public_detect.h"
#include "game/characters/run_ai.h"
#include "game/characters/threat_bar_handler.h"
#include "game/control/make_child.h"
#include "game/control/move_tween.h"
#include "game/effects/glow_pulse.h"
#include "game/mission/game_controler.h"
#include "game/models/boats.h"
#include "game/models/harbour.h"
#include "game/models/props.h"
#include "game/objectives/prison_escape_checker.h"
#include "game/objectives/target_handler.h"
#include "game/scenes/actors.h"
#include "game/scenes/level_pieces.h"
#include "game/scenes/scene_kit.h"

namespace tw::scenes {

namespace {

// --- Level 7: on the harbour beside the ship: guards, prisoners who walk their yard (one of
// them breaks for the gate), a knifeman after the person the player protects, and a ferry.
constexpr EnemyArms kHarbourGuardArms{
    .hitPoints = 150, .range = 12.0f, .damage = 4.0f, .fireRate = 1.0f};

}  // namespace

void level7(MissionParts& parts, GameObject& root) {
    Scene& s = *parts.scene;
    // The pier lies alongside, level with the deck, reached by the gangway amidships.
    dress(box(s, "harbourPier", {30, 1, 60}, palette::kSand,
              {.parent = &root, .position = {23, 4.0f, 0}, .tag = "Ground"}),
          models::pier());
    dress(box(s, "prisonWall", {12, 3, 0.5f}, palette::kMetal,
              {.parent = &root, .position = {28, 5.5f, 26}}),
          models::prisonFence());
    // Three guards in the yard, each followed by one from the prison when it falls: a gunner
    // who stands in their fire, or takes too long, is overrun or lets the runaway out.
    for (int i = 0; i < 3; ++i) {
        GameObject& guard = troop(parts, root, numbered("harbourGuard", i + 1),
                                  {18.0f + 5.0f * i, 4.5f, 12}, true, kHarbourGuardArms);
        guard.getComponent<enemyShootingAI>()->maxFollowDistance = 70.0f;
        GameObject& relief = troop(parts, root, numbered("prisonGuard", i + 1),
                                   {17.0f + 6.0f * i, 4.5f, 28}, true, kHarbourGuardArms);
        relief.getComponent<enemyShootingAI>()->maxFollowDistance = 70.0f;
        chain(guard, relief);
    }

    auto figure = [&](const std::string& name, Vec3 at, const std::string& tag,
                      Color colour) -> GameObject& {
        GameObject& p = object(s, name, {.parent = &root, .position = at, .tag = tag});
        buildFigure(p, {.body = colour, .headgear = Headgear::None});
        p.addComponent<CapsuleCollider>(
            CapsuleColliderDef{.center = {0, 0.9f, 0}, .radius = 0.35f, .height = 1.6f});
        p.addComponent<Animator>(personAnimations());
        // Prisoners walk at 1.5 m/s, the runaway runs at 3.2: the stride matches both.
        auto& gait = p.addComponent<GaitAnimation>();
        gait.runCycleSpeed = 3.2f;
        p.addComponent<NavMeshAgent>(NavMeshAgentDef{.speed = 1.5f, .radius = 0.35f});
        p.addComponent<threatBarHandler>();
        return p;
    };
    const Color prisonerColour{0.9f, 0.6f, 0.1f, 1.0f};
    for (int i = 0; i < 3; ++i) {
        parts.controller->randomPos.emplace_back(object(
            s, numbered("patrolPoint", i + 1),
            {.parent = &root, .position = {20.0f + 5.0f * i, 4.5f, 20.0f + 3.0f * (i % 2)}}));
    }
    for (int i = 0; i < 2; ++i) {
        figure(numbered("prisoner", i + 1), {22.0f + 4.0f * i, 4.5f, 22}, "Untagged",
               prisonerColour)
            .addComponent<prisonerPatroling>();
    }
    // The runaway makes for the ship, and breaks along the pier for the gate once the gunner
    // takes the first steps up the deck: the point it runs to waits a few steps ahead of the
    // gunner, and a tween carries it to the gate once the gunner is near. The gunner has that
    // long (about twenty seconds) to finish the fight.
    GameObject& route = object(s, "escapeRoute", {.parent = &root, .position = {6, 4.5f, -20}});
    auto& away = route.addComponent<moveTween>();
    away.pos = {34, 4.5f, -27};  // beyond the gate, so that the runaway goes through it
    away.timeTaken = 19.0f;
    away.direction = moveTween::movingType::xz;
    away.movement = moveTween::movementType::linear;
    away.permissionType = moveTween::permission::with;
    GameObject& runaway = figure("runaway", {34, 4.5f, 22}, "run", prisonerColour);
    runaway.getComponent<NavMeshAgent>()->setSpeed(3.2f);
    // A body of its own (moved by its agent), so that the gate's trigger feels it pass: a
    // trigger meets only colliders with a body.
    runaway.addComponent<Rigidbody>(RigidbodyDef{.isKinematic = true});
    runaway.addComponent<runAI>().targetToFollew = route;
    GameObject& gate = object(s, "prisonGate", {.parent = &root, .position = {34, 4.5f, -23}});
    gate.addComponent<BoxCollider>(BoxColliderDef{.size = {10, 3, 4}, .isTrigger = true});
    gate.addComponent<prisonEscapeChecker>();
    // Its first child, shown when someone gets out.
    GameObject& escaped = canvas(s, "escapedCanvas", 9);
    escaped.transform().setParent(&gate.transform(), false);
    label(escaped, "escapedText", "A prisoner escaped!", {0, 200}, {700, 80}, 44);
    escaped.setActive(false);
    // Its frame, drawn a little narrower than the way out so that both posts stand on the pier.
    model(s, "prisonGateFrame", models::prisonGateFrame(),
          {.parent = &root, .position = {34, 4.5f, -23}, .scale = {0.8f, 1, 1}});

    // The person to protect (on the pier, off to the side of the fight), bystanders, and the
    // knifeman who goes for them.
    // Pink, which nobody else wears, under a pink arrow that glows.
    GameObject& vip = figure("protectedPerson", {22, 4.5f, -18}, "Untagged", palette::kProtect);
    GameObject& arrow = model(s, "protectMarker", models::protectMarker(),
                              {.parent = &vip, .position = {0, 2.5f, 0}});
    auto& glow = arrow.addComponent<GlowPulse>();
    glow.glowColor = palette::kProtect;
    glow.minStrength = 0.1f;
    glow.maxStrength = 0.7f;
    vip.addComponent<targetHandler>();
    vip.addComponent<Rigidbody>(
        RigidbodyDef{.isKinematic = true});  // so the knife's trigger meets it
    vip.addComponent<publicDetect>();
    for (int i = 0; i < 2; ++i) {
        figure(numbered("bystander", i + 1), {-4.0f + 8.0f * i, 4.5f, -15},
               i ? "bomber" : "Untagged", {0.6f, 0.6f, 0.6f, 1})
            .addComponent<publicDetect>();
    }
    // The knifeman comes down the pier from the prison, slowly enough to be stopped in time.
    GameObject& knifeman = troop(parts, root, "knifeman", {12, 4.5f, 26}, false);
    knifeman.getComponent<NavMeshAgent>()->setSpeed(2.0f);
    knifeman.addComponent<runAI>().targetToFollew = vip;
    GameObject& knife =
        object(s, "knife", {.parent = &knifeman, .position = {0.4f, 1.1f, 0.5f}, .tag = "knife"});
    // Its reach: the crowd keeps two walkers a few steps apart, so the stab reaches that far.
    knife.addComponent<BoxCollider>(
        BoxColliderDef{.center = {0, 0, 1.6f}, .size = {1.2f, 1.6f, 3.6f}, .isTrigger = true});

    // A ferry plying beside the pier that carries whoever stands on it.
    GameObject& ferry = box(s, "ferry", {6, 0.6f, 10}, palette::kDeck,
                            {.parent = &root, .position = {45, 3.7f, -10}, .tag = "Ground"});
    dress(ferry, models::ferry());
    auto& ply = holdUntilPlay(parts, ferry.addComponent<moveTween>());
    ply.pos = {45, 3.7f, 20};
    ply.timeTaken = 8.0f;
    ply.direction = moveTween::movingType::z;
    GameObject& deck = object(s, "ferryDeck", {.parent = &ferry, .position = {0, 1.2f, 0}});
    deck.addComponent<BoxCollider>(BoxColliderDef{.size = {6, 2, 10}, .isTrigger = true});
    deck.addComponent<makeChild>();
    seaAround(parts, root, {0, 0, 0});  // off the deck or the pier is into the sea
    finish(parts, root, 7, {24, 4.5f, -28});
}

}  // namespace tw::scenes

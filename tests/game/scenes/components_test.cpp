// Every mission component of the game is placed where a player meets it: each appears in the
// mission scene, under one of the eight level roots or on the objects of a mode that a level
// plays in.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/characters/enemy_ai.h"
#include "game/characters/enemy_shooting_ai.h"
#include "game/characters/ik_control.h"
#include "game/characters/next_enemy.h"
#include "game/characters/prisoner_patroling.h"
#include "game/characters/public_detect.h"
#include "game/characters/run_ai.h"
#include "game/characters/threat_bar_handler.h"
#include "game/control/ball_control_script.h"
#include "game/control/boat_phy.h"
#include "game/control/calibration_input.h"
#include "game/control/circle_draw.h"
#include "game/control/emission_handler.h"
#include "game/control/enable_boat_shoot.h"
#include "game/control/follow_ball_pos.h"
#include "game/control/kin_false.h"
#include "game/control/loop_rotate.h"
#include "game/control/make_child.h"
#include "game/control/move_tween.h"
#include "game/control/my_ball_script.h"
#include "game/control/my_player_look.h"
#include "game/control/rot_roller_tyres.h"
#include "game/control/set_object_pos.h"
#include "game/control/swipe.h"
#include "game/control/swipe_up_tutorial.h"
#include "game/control/tank_mover.h"
#include "game/control/tween_rotate_handler.h"
#include "game/hud/billboard_bar.h"
#include "game/hud/enemy_health_bar.h"
#include "game/hud/player_health_bar.h"
#include "game/menus/book_reading_script.h"
#include "game/mission/fading_process.h"
#include "game/mission/time_handler.h"
#include "game/objectives/check_ground.h"
#include "game/objectives/count_points.h"
#include "game/objectives/destroy_self.h"
#include "game/objectives/final_point.h"
#include "game/objectives/mission_combat_rules.h"
#include "game/objectives/player_death.h"
#include "game/objectives/player_detect.h"
#include "game/objectives/prison_escape_checker.h"
#include "game/objectives/tag_scrript.h"
#include "game/objectives/target_handler.h"
#include "game/objectives/water_game_over.h"
#include "kits/minimap/mini_map.h"
#include "kits/path/path_follower.h"
#include "kits/shooter/health.h"
#include "kits/weapons/damage_receiver.h"
#include "kits/weapons/tank.h"
#include "scenes_fixture.h"

namespace tw::test {
namespace {

// Checks that the mission scene holds at least one of each component type in a hand-written list.
// A template turns each type into a name paired with a counting function, the test starts one
// mission, and a loop then runs each count against the fixture's runtime. The check is about
// presence alone: it tells neither which level a component sits in nor whether it works there.
class ComponentsTest : public ScenesTest {};

// One row of the list. The component type is hidden behind a plain function, so rows for unrelated
// types fit in a single vector.
struct Wanted {
    // Used for the failure message alone. The pointer is not a copy, so it must outlive the row;
    // the string literals passed below do.
    const char* name;
    // Takes the runtime as an argument rather than holding one, so a row can be built without
    // searching anything; the search happens when the loop calls it.
    std::function<std::size_t(Runtime&)> count;
};

// T appears in no parameter, so each call has to spell it out. The name is passed separately and
// nothing ties it to T: a row copied with only its name changed still compiles and counts the old
// type.
template <class T>
Wanted wanted(const char* name) {
    // The true widens the search to inactive objects. It is needed because one mission is started,
    // while many of the listed components belong to the modes of other levels.
    return {name, [](Runtime& r) { return r.findObjectsOfType<T>(true).size(); }};
}

TEST_F(ComponentsTest, EveryMissionComponentIsInTheMissionScene) {
    // Has to come before the loop, since the counts read whatever scene is loaded at that moment.
    // Play is not begun, as being placed in the scene is enough here.
    startMission(1);
    // The list is kept by hand: a new mission component goes unchecked until it gets a row here
    // and its header above.
    const std::vector<Wanted> all = {
        // Player control and vehicles.
        wanted<Swipe>("Swipe"),
        wanted<swipeUpTutorial>("swipeUpTutorial"),
        wanted<calibrationInput>("calibrationInput"),
        wanted<myBallScript>("myBallScript"),
        wanted<ballControlScript>("ballControlScript"),
        wanted<followBallPos>("followBallPos"),
        wanted<myPlayerLook>("myPlayerLook"),
        wanted<enableBoatShoot>("enableBoatShoot"),
        wanted<moveTween>("moveTween"),
        wanted<tweenRotateHandler>("tweenRotateHandler"),
        wanted<LoopRotate>("LoopRotate"),
        wanted<rotRollerTyres>("rotRollerTyres"),
        wanted<setObjectPos>("setObjectPos"),
        wanted<boatPhy>("boatPhy"),
        wanted<makeChild>("makeChild"),
        wanted<emissionHandler>("emissionHandler"),
        wanted<circleDraw>("circleDraw"),
        wanted<kinFalse>("kinFalse"),
        wanted<TankMover>("TankMover"),
        // Objectives, hazards and enemies.
        wanted<countPoints>("countPoints"),
        wanted<finalPoint>("finalPoint"),
        wanted<checkGround>("checkGround"),
        wanted<playerDeath>("playerDeath"),
        wanted<waterGameOver>("waterGameOver"),
        wanted<playerDetect>("playerDetect"),
        wanted<prisonerPatroling>("prisonerPatroling"),
        wanted<runAI>("runAI"),
        wanted<prisonEscapeChecker>("prisonEscapeChecker"),
        wanted<enemyAI>("enemyAI"),
        wanted<enemyShootingAI>("enemyShootingAI"),
        wanted<nextEnemy>("nextEnemy"),
        wanted<IKControl>("IKControl"),
        wanted<targetHandler>("targetHandler"),
        wanted<threatBarHandler>("threatBarHandler"),
        wanted<publicDetect>("publicDetect"),
        wanted<tagScrript>("tagScrript"),
        wanted<destroySelf>("destroySelf"),
        wanted<enemyHealthBar>("enemyHealthBar"),
        wanted<BillboardBar>("BillboardBar"),
        wanted<PlayerHealthBar>("PlayerHealthBar"),
        wanted<CombatRulesRegistration>("CombatRulesRegistration"),
        // Mission flow and the kits' actors.
        wanted<TimeHandler>("TimeHandler"),
        wanted<fadingProcess>("fadingProcess"),
        wanted<BookReadingScript>("BookReadingScript"),
        wanted<MiniMap>("MiniMap"),
        wanted<MapIcon>("MapIcon"),
        wanted<PathFollower>("PathFollower"),
        wanted<Health>("Health"),
        wanted<CharacterHealth>("CharacterHealth"),
        wanted<DamageReceiver>("DamageReceiver"),
        wanted<Tank>("Tank"),
    };
    // EXPECT rather than ASSERT lets the loop go on after a failure, so one run names each absent
    // component. A count of 3 passes just as 1 does; 0 fails with that row's name.
    for (const Wanted& w : all)
        EXPECT_GT(w.count(runtime_), 0u) << w.name << " is in no level";
}

}  // namespace
}  // namespace tw::test

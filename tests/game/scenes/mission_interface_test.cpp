// The mission's interface as the child sees it: the announcements only while they play, a
// drawn crosshair for the gunner, and a mini-map that stays in its corner with the player at
// its centre and a dot for each enemy near by; the run-wide more-games button kept off the
// mission's interface.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/recording_renderer.h"
#include "engine/render/render_system.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/effects/decor_sprites.h"
#include "game/hud/enemy_health_bar.h"
#include "game/scenes/mini_map_dots.h"
#include "kits/shooter/health.h"
#include "kits/weapons/damage_receiver.h"
#include "tests/game/scenes/scenes_fixture.h"

namespace tw::test {
namespace {

class MissionInterfaceTest : public ScenesTest {
protected:
    // The announcement texts on screen now.
    std::vector<std::string> announcements() {
        std::vector<std::string> out;
        for (ui::Text* t : runtime_.findObjectsOfType<ui::Text>())
            if (t->gameObject().name() == "announcementText") out.push_back(t->text);
        return out;
    }
};

TEST_F(MissionInterfaceTest, AnAnnouncementShowsForItsTwoSecondsOnly) {
    startMission(1);
    beginPlay();
    frames(3);
    EXPECT_TRUE(announcements().empty()) << "neither shows before its course announces it";
    gameControler& c = *controller();
    ASSERT_EQ(c.popupAnim.size(), 2u);
    c.popupAnim[1]->setEnabled(true);  // as the course's first checkpoint does
    frames(2);
    EXPECT_EQ(announcements(), std::vector<std::string>{"Final battle!"});
    seconds(1.5f);
    EXPECT_EQ(announcements(), std::vector<std::string>{"Final battle!"});
    seconds(1.0f);
    EXPECT_TRUE(announcements().empty()) << "gone once its show has played";
}

// Paused during its two seconds, the announcement leaves the pause popup clear, and shows
// again for the rest of its time after the resume.
TEST_F(MissionInterfaceTest, APausedAnnouncementWaitsUnderThePausePopup) {
    startMission(1);
    beginPlay();
    frames(3);
    gameControler& c = *controller();
    c.popupAnim[1]->setEnabled(true);
    seconds(1.0f);
    EXPECT_EQ(announcements(), std::vector<std::string>{"Final battle!"});
    press("pauseBtn");
    ASSERT_TRUE(shown("pausePopup"));
    EXPECT_TRUE(announcements().empty()) << "not over the pause popup";
    seconds(3.0f);
    EXPECT_TRUE(announcements().empty());
    press("ResumeBtn");
    frames(1);
    EXPECT_EQ(announcements(), std::vector<std::string>{"Final battle!"}) << "its last second";
    seconds(1.2f);
    EXPECT_TRUE(announcements().empty());
}

// The bars over the soldiers of level 7 turn to whichever camera is the main one, and each
// bar's red fill shortens from its right end as its soldier is hurt, gone once he is dead.
TEST_F(MissionInterfaceTest, EnemyBarsFaceTheCameraAndShowTheDamageTaken) {
    // The bars turn only where frames are drawn.
    runtime_.system<RenderSystem>().setRenderer(std::make_unique<RecordingRenderer>());
    startMission(7);
    beginPlay();
    frames(2);
    const Camera* view = Camera::main();
    ASSERT_TRUE(view);
    std::vector<enemyHealthBar*> bars;
    for (enemyHealthBar* b : runtime_.findObjectsOfType<enemyHealthBar>())
        if (b->gameObject().activeInHierarchy()) bars.push_back(b);  // the soldiers on shore
    ASSERT_FALSE(bars.empty());
    // Degrees; a bar turns in update and the camera follows in lateUpdate, so a bar may show
    // the camera's turn of the frame before.
    for (const enemyHealthBar* bar : bars) {
        EXPECT_LT(angleBetween(bar->transform().rotation(), view->transform().rotation()), 5.0f)
            << bar->gameObject().name() << " is not turned to the camera";
    }
    enemyHealthBar& bar = *bars.front();
    ASSERT_TRUE(bar.fill);
    Health* health = bar.gameObject().getComponentInParent<Health>();
    ASSERT_TRUE(health);
    // The fill's ends along the bar, in the bar's own units.
    const auto ends = [&] {
        const Mat4 toBar = glm::inverse(bar.transform().localToWorldMatrix()) *
                           bar.fill->transform().localToWorldMatrix();
        const float half = 0.5f * bar.fillLength;
        return Vec2{(toBar * Vec4(-half, 0, 0, 1)).x, (toBar * Vec4(half, 0, 0, 1)).x};
    };
    EXPECT_NEAR(ends().x, -0.5f * bar.fillLength, 1e-4f);
    EXPECT_NEAR(ends().y, 0.5f * bar.fillLength, 1e-4f) << "full at the start";
    health->damage(health->maximum * 0.4f);
    frames(1);
    EXPECT_NEAR(ends().x, -0.5f * bar.fillLength, 1e-4f) << "the left end stays";
    EXPECT_NEAR(ends().y - ends().x, 0.6f * bar.fillLength, 1e-4f) << "60 % left";
    health->damage(health->maximum);
    frames(1);
    EXPECT_FALSE(bar.fill->activeInHierarchy()) << "no red left on a dead soldier's bar";
    EXPECT_FALSE(bar.getComponent<MeshRenderer>()->enabled()) << "nor the bar itself";
}

TEST_F(MissionInterfaceTest, TheCrosshairIsARingWithGapsRoundADot) {
    const ui::SpriteRef cross = decorSprite(DecorSprite::Crosshair);
    ASSERT_TRUE(cross && cross->pixels);
    ASSERT_EQ(cross->pixels->size(), static_cast<std::size_t>(cross->width * cross->height * 4));
    auto alpha = [&](float u, float v) {
        const int x = static_cast<int>(u * static_cast<float>(cross->width));
        const int y = static_cast<int>(v * static_cast<float>(cross->height));
        return (*cross->pixels)[static_cast<std::size_t>((y * cross->width + x) * 4 + 3)];
    };
    struct Case {
        const char* where;
        float u, v;
        bool opaque;
    };
    for (const Case& k :
         {Case{"centre dot", 0.5f, 0.5f, true}, Case{"ring, upper right", 0.755f, 0.245f, true},
          Case{"ring, lower left", 0.245f, 0.755f, true},
          Case{"gap on the right", 0.86f, 0.5f, false}, Case{"gap at the top", 0.5f, 0.14f, false},
          Case{"inside the ring", 0.62f, 0.62f, false}, Case{"corner", 0.02f, 0.02f, false}}) {
        if (k.opaque)
            EXPECT_GT(alpha(k.u, k.v), 200) << k.where;
        else
            EXPECT_LT(alpha(k.u, k.v), 20) << k.where;
    }

    startMission(3);
    EXPECT_EQ(controller()->crossHair, cross) << "the gunner's crosshair is the drawn one";
}

// The weapon icons are drawn round tiles: each a light symbol on blue, clear at the corners.
TEST_F(MissionInterfaceTest, TheGunIconsAreBlueTilesWithTheirWeapon) {
    const auto at = [](const ui::SpriteRef& sprite, float u, float v, int channel) {
        const int x = static_cast<int>(u * static_cast<float>(sprite->width));
        const int y = static_cast<int>(v * static_cast<float>(sprite->height));
        return (*sprite->pixels)[static_cast<std::size_t>((y * sprite->width + x) * 4 + channel)];
    };
    for (DecorSprite icon : {DecorSprite::MachineGunIcon, DecorSprite::RocketIcon}) {
        const ui::SpriteRef tile = decorSprite(icon);
        ASSERT_TRUE(tile && tile->pixels);
        EXPECT_LT(at(tile, 0.03f, 0.03f, 3), 10) << tile->name << ": a corner is clear";
        EXPECT_GT(at(tile, 0.5f, 0.2f, 3), 240) << tile->name << ": the tile is solid";
        EXPECT_GT(at(tile, 0.5f, 0.2f, 2), at(tile, 0.5f, 0.2f, 0)) << tile->name << ": blue";
    }
    EXPECT_GT(at(decorSprite(DecorSprite::MachineGunIcon), 0.8f, 0.45f, 0), 240) << "the barrel";
    EXPECT_GT(at(decorSprite(DecorSprite::RocketIcon), 0.5f, 0.5f, 0), 240) << "the rocket";
}

TEST_F(MissionInterfaceTest, TheMiniMapStaysInItsCornerAndDotsTheEnemies) {
    startMission(1);
    beginPlay();
    seconds(1.0f);
    GameObject* box = runtime_.find("miniMap");
    ASSERT_NE(box, nullptr);
    // 100 px in from the left edge and 200 down from the top, as it was laid out.
    EXPECT_EQ(ui::screenRect(*box)->center(), Vec2(100, 520));
    EXPECT_TRUE(shown("miniMapPlayer"));
    auto* dots = box->getComponent<scenes::MiniMapDots>();
    ASSERT_NE(dots, nullptr);
    EXPECT_GT(dots->dotsShown(), 0);
    EXPECT_TRUE(shown("miniMapDot0"));
}

// On a course the map's star sits on the next gate, on the box's edge the way the gate lies
// while it is beyond the map, and moves on to the gate after once the boat is through; on the
// harbour a heart marks the one to protect. A fight without a course shows neither.
TEST_F(MissionInterfaceTest, TheMiniMapStarsTheNextGateAndHeartsTheOneToProtect) {
    const auto dotsOf = [&] {
        GameObject* box = runtime_.find("miniMap");
        return box ? box->getComponent<scenes::MiniMapDots>() : nullptr;
    };
    // The mark's way from the box's centre against the thing's way from the player (x east, y
    // north), both of length 1.
    const auto pointsTo = [&](const scenes::MiniMapDots& dots, const char* markName,
                              const GameObject& thing, const GameObject& player) {
        const GameObject* mark = runtime_.find(markName);
        EXPECT_TRUE(mark) << markName << " not shown";
        if (!mark) return;
        const Vec3 d = thing.transform().position() - player.transform().position();
        const Vec2 way = glm::normalize(Vec2{d.x, d.z});
        const Vec2 at = dots.markAt(*mark);
        EXPECT_GT(glm::dot(glm::normalize(at), way), 0.95f) << markName << " points elsewhere";
    };

    startMission(5);
    beginPlay();
    seconds(0.5f);
    scenes::MiniMapDots* dots = dotsOf();
    ASSERT_TRUE(dots);
    GameObject* first = runtime_.find("buoyCheckpoint1");
    GameObject* boat = runtime_.find("playerBoat");
    ASSERT_TRUE(first && boat);
    EXPECT_EQ(dots->goalShown(), first);
    pointsTo(*dots, "miniMapGoal", *first, *boat);
    EXPECT_EQ(dots->wardShown(), nullptr);
    // Through the first gate: the star moves on to the second.
    boat->transform().setPosition(first->transform().position() + Vec3{0, 0.5f, 0});
    frames(3);
    ASSERT_FALSE(first->activeInHierarchy()) << "the gate was not passed";
    GameObject* second = runtime_.find("buoyCheckpoint2");
    ASSERT_TRUE(second);
    EXPECT_EQ(dots->goalShown(), second);
    pointsTo(*dots, "miniMapGoal", *second, *boat);

    startMission(7);
    beginPlay();
    seconds(0.5f);
    dots = dotsOf();
    ASSERT_TRUE(dots);
    GameObject* ward = runtime_.find("protectedPerson");
    GameObject* gunner = runtime_.find("miniMapCentre");
    ASSERT_TRUE(ward && gunner);
    EXPECT_EQ(dots->wardShown(), ward);
    EXPECT_EQ(dots->goalShown(), nullptr);
    pointsTo(*dots, "miniMapWard", *ward, *gunner);

    startMission(1);
    beginPlay();
    seconds(0.5f);
    dots = dotsOf();
    ASSERT_TRUE(dots);
    EXPECT_EQ(dots->goalShown(), nullptr);
    EXPECT_EQ(dots->wardShown(), nullptr);
    EXPECT_FALSE(shown("miniMapGoal"));
    EXPECT_FALSE(shown("miniMapWard"));
}

// The more-games button belongs to the menus. In play, in every mode and also in a run that
// starts in a mission, it covers none of the controls, the mini-map or the crosshair: it is
// not on screen at all. Back on the main menu it shows again.
TEST_F(MissionInterfaceTest, TheMoreGamesButtonKeepsClearOfPlayInEveryMode) {
    const auto overlap = [](const ui::Rect& a, const ui::Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
               b.y < a.y + a.height;
    };
    const auto checkClearOfPlay = [&](int level) {
        SCOPED_TRACE("level " + std::to_string(level));
        startMission(level);
        beginPlay();
        seconds(1.0f);
        std::vector<const GameObject*> parts;
        for (const ui::Button* b : runtime_.findObjectsOfType<ui::Button>())
            if (b->gameObject().name() != "moreGamesBtn") parts.push_back(&b->gameObject());
        for (const char* name : {"joystick", "miniMap", "crossHair"})
            if (const GameObject* g = runtime_.find(name)) parts.push_back(g);
        ASSERT_GT(parts.size(), 3u) << "the mode's controls are on screen";
        EXPECT_FALSE(shown("moreGamesBtn"));
        if (const GameObject* more = runtime_.find("moreGamesBtn")) {
            const auto button = ui::screenRect(*more);
            ASSERT_TRUE(button);
            for (const GameObject* g : parts) {
                if (const auto r = ui::screenRect(*g)) {
                    EXPECT_FALSE(overlap(*button, *r)) << "covers " << g->name();
                }
            }
        }
    };
    checkClearOfPlay(3);  // the run's first scene, as with --level

    store().setInt(keys::kPrivacy, 2);
    load(scenes::kMainMenuScene);
    EXPECT_TRUE(shown("moreGamesBtn")) << "the menus show it";
    for (int level : {1, 2, 3})
        checkClearOfPlay(level);
    load(scenes::kMainMenuScene);
    EXPECT_TRUE(shown("moreGamesBtn"));
}

// A course is won at its finish, so its targets-left counter (whose target is out of reach)
// stays out of sight; a level won by kills shows its count.
TEST_F(MissionInterfaceTest, TheTargetsLeftCounterShowsOnlyWhereKillsWin) {
    struct Case {
        int level;
        const char* counter;
        bool shown;
    };
    for (const Case& c : {Case{1, "enemiesLeft", true}, Case{2, "boatsLeft", true},
                          Case{3, "targetsLeft", true}, Case{4, "enemiesLeft", false},
                          Case{5, "boatsLeft", false}, Case{8, "boatsLeft", false}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        startMission(c.level);
        beginPlay();
        seconds(1.0f);
        const GameObject* g = runtime_.find(c.counter);
        ASSERT_TRUE(g && g->activeInHierarchy()) << "the mode's controls show";
        const auto* text = g->getComponent<ui::Text>();
        ASSERT_TRUE(text);
        EXPECT_EQ(text->enabled(), c.shown) << "reads " << text->text;
    }
}

// The health bar at the bottom goes down from the first hit in the boat and gun modes, as far
// as the share of hit points taken: the driven boat's, and the machine gun's (whose receiver
// sits on the gun, below the boat that the controller knows).
TEST_F(MissionInterfaceTest, TheHealthBarShowsTheShareOfHitPointsLeft) {
    struct Case {
        int level;
        const char* vehicle;
    };
    for (const Case& c : {Case{2, "playerBoat"}, Case{3, "machineGun"}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        startMission(c.level);
        beginPlay();
        GameObject* vehicle = runtime_.find(c.vehicle);
        ASSERT_TRUE(vehicle);
        auto* points = vehicle->getComponent<DamageReceiver>();
        ASSERT_TRUE(points);
        const int full = points->hitPoints;  // untouched as play begins
        seconds(0.5f);
        const ui::Image* bar = runtime_.find("playerHealthBar")->getComponent<ui::Image>();
        points->hitPoints = full * 3 / 4;
        frames(1);
        EXPECT_NEAR(bar->fillAmount(), 0.75f, 0.02f) << "of " << full;
    }
}

}  // namespace
}  // namespace tw::test

// What a child sees, checked where a picture can go wrong: the popups' lines each in their own
// place on an opaque card, the game over saying what went wrong, the bare counters, the heat
// bar named, the look pad's eye and the controls' pictures in place of words, the opening
// animation of level 1 played where the gunner's camera sees it and nothing in it floating or
// through the ship, the paging arrows dimmed while there is nothing their way, and the weapon
// selection's guns painted apart, seen from a little above with the gulls beyond them and a
// warning that promises nothing untrue.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/effects/gull_flock.h"
#include "game/menus/gun_selection.h"
#include "game/scenes/loss_words.h"
#include "tests/game/scenes/scenes_fixture.h"

namespace tw::test {
namespace {

bool overlap(const ui::Rect& a, const ui::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

class LooksTest : public ScenesTest {
protected:
    // The on-screen box of the active object `name`; fails the test when it is not shown.
    ui::Rect rect(const std::string& name) {
        const GameObject* g = runtime_.find(name);
        EXPECT_TRUE(g) << name << " is not on screen";
        if (!g) return {};
        const std::optional<ui::Rect> r = ui::screenRect(*g);
        EXPECT_TRUE(r) << name << " has no box";
        return r.value_or(ui::Rect{});
    }
    bool textShown(const std::string& name) {
        const GameObject* g = runtime_.find(name);
        const ui::Text* t = g ? g->getComponent<ui::Text>() : nullptr;
        return t && t->enabled() && !t->text.empty();
    }
    Bounds boundsOf(const std::string& name) {
        const GameObject* g = runtime_.find(name);
        const Collider* c = g ? g->getComponent<Collider>() : nullptr;
        EXPECT_TRUE(c) << "no collider on " << name;
        return c ? c->bounds() : Bounds{};
    }
    // Level 1 as on the first run: the opening animation plays, with no skip control.
    void startOpening() {
        store().setInt(keys::kCurrentLevel, 1);
        store().setInt(keys::kAnim, 0);
        load(scenes::kMissionScene);
    }
};

// Each popup with words under its title: the title, the words, the unlocked-gun message and
// the buttons each have a line of the card to themselves, the stars stay above the title,
// and everything but the stars is on the card.
TEST_F(LooksTest, APopupsLinesEachHaveTheirOwnPlaceOnTheCard) {
    struct Case {
        int popup;  // index in the controller's popups
        const char* name;
        std::vector<const char*> buttons;
        bool stars;
    };
    startMission(1);
    beginPlay();
    gameControler& c = *controller();
    for (const Case& k :
         {Case{0, "winPopup", {"WinMenuBtn", "WinRestartBtn", "NextLevelBtn"}, true},
          Case{1, "timeUpPopup", {"TimeUpMenuBtn", "TimeUpRestartBtn"}, false},
          Case{2, "gameOverPopup", {"GameOverMenuBtn", "GameOverRestartBtn"}, false},
          Case{4, "finalWinPopup", {"FinalMenuBtn", "FinalRestartBtn"}, true},
          Case{5, "rateUsPopup", {"NotRateBtn", "RateBtn"}, false}}) {
        SCOPED_TRACE(k.name);
        GameObject* popup = c.popUps[k.popup].get();
        ASSERT_TRUE(popup);
        popup->setActive(true);
        GameObject* gunMsg = c.gunMsg.get();
        ASSERT_TRUE(gunMsg);
        gunMsg->setActive(true);  // as a win that unlocks a gun shows it
        frames(1);
        const ui::Rect card = rect(std::string(k.name) + "Card");
        std::vector<std::pair<std::string, ui::Rect>> lines = {
            {"title", rect(std::string(k.name) + "Title")},
            {"words", rect(std::string(k.name) + "Words")},
            {"gunMsg", rect("gunMsg")}};
        for (const char* b : k.buttons)
            lines.emplace_back(b, rect(b));
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const auto& [name, r] = lines[i];
            EXPECT_TRUE(card.contains(r.min()) && card.contains(r.max())) << name << " on the card";
            for (std::size_t j = i + 1; j < lines.size(); ++j)
                EXPECT_FALSE(overlap(r, lines[j].second)) << name << " and " << lines[j].first;
        }
        EXPECT_TRUE(textShown(std::string(k.name) + "Words"));
        if (k.stars) {
            for (int s = 1; s <= 3; ++s) {
                const ui::Rect star = rect(std::string(k.name) + "Star" + std::to_string(s));
                for (const auto& [name, r] : lines)
                    EXPECT_FALSE(overlap(star, r)) << "star " << s << " and " << name;
            }
        }
        popup->setActive(false);
        gunMsg->setActive(false);
    }
}

// The game over's words say what went wrong, in a child's words, each time it shows; a loss
// without a cause, or one the words do not know, only says to try again.
TEST_F(LooksTest, TheGameOverSaysWhatWentWrong) {
    struct Case {
        const char* cause;
        const char* words;
    };
    startMission(2);
    beginPlay();
    gameControler& c = *controller();
    GameObject* popup = c.popUps[gameControler::kGameOverPopup].get();
    ASSERT_TRUE(popup);
    for (const Case& k :
         {Case{"vehicle destroyed", "Your boat was sunk. Try again!"},
          Case{"stranded on a sand bank", "Your boat got stuck on the sand. Try again!"},
          Case{"fell into the sea", "Splash! You fell into the sea. Try again!"},
          Case{"something new", "Don't give up: try again!"},
          Case{nullptr, "Don't give up: try again!"}}) {
        SCOPED_TRACE(k.cause ? k.cause : "no cause");
        c.lossCause = k.cause;
        popup->setActive(true);
        frames(1);
        const GameObject* words = runtime_.find("gameOverPopupWords");
        ASSERT_TRUE(words);
        EXPECT_EQ(words->getComponent<ui::Text>()->text, k.words);
        popup->setActive(false);
    }
}

// The numbers at the top say what they count: "Enemies left" where kills win, "Checkpoints
// left" on a course, each under its own number, never over it or the pause button, and never
// both.
TEST_F(LooksTest, TheCountersAtTheTopAreNamed) {
    struct Case {
        int level;
        const char* counter;
        const char* pause;
        bool kills;
    };
    for (const Case& k :
         {Case{1, "enemiesLeft", "pauseBtn", true}, Case{2, "boatsLeft", "boatPauseBtn", true},
          Case{3, "targetsLeft", "gunPauseBtn", true}, Case{4, "enemiesLeft", "pauseBtn", false},
          Case{5, "boatsLeft", "boatPauseBtn", false}}) {
        SCOPED_TRACE("level " + std::to_string(k.level));
        startMission(k.level);
        beginPlay();
        seconds(1.0f);
        const std::string caption = std::string(k.counter) + "Caption";
        EXPECT_EQ(textShown(caption), k.kills);
        EXPECT_EQ(textShown("checkpointsLeftCaption"), !k.kills);
        const std::string number = k.kills ? k.counter : "checkpointsLeft";
        const std::string words = k.kills ? caption : "checkpointsLeftCaption";
        ASSERT_TRUE(textShown(number)) << "the number shows";
        const ui::Rect n = rect(number), w = rect(words), p = rect(k.pause);
        EXPECT_LT(w.y + w.height, n.y + n.height * 0.5f) << "the words under the number";
        EXPECT_NEAR(w.center().x, n.center().x, 1.0f);
        EXPECT_FALSE(overlap(w, p)) << "the words clear of the pause button";
        EXPECT_EQ(runtime_.find(words)->getComponent<ui::Text>()->text,
                  k.kills ? "Enemies left" : "Checkpoints left");
    }
}

// The opening animation of the first run shows the landing, each stage through a camera of
// its own that sees it: the landing craft coming down the ship's side under its helicopter
// to lie alongside by the boarding rope (seen from behind the craft), the troops climbing the
// hull from it (seen from the sea), then the deck with the landing party ahead of the bridge
// and the gunner on the stern (from above the bow). Then the gunner's own camera comes back
// for the story, and play begins with the troops standing where the landing party stood and
// the alarm on the bridge's roof. (The gunner's camera used to show a still deck for 38 s:
// the landing was out of view, and the deck's stage named a camera object with no camera.)
TEST_F(LooksTest, TheOpeningAnimationShowsTheLandingThroughACameraForEachStage) {
    startOpening();
    ASSERT_TRUE(controller());
    EXPECT_FALSE(shown("SkipBtn")) << "the first run plays it through";
    const auto onScreen = [&](const std::string& name, Vec3 above = {0, 0, 0}) {
        const Camera* camera = Camera::main();
        const GameObject* g = runtime_.find(name);
        if (!camera || !g) return false;
        const Vec3 p = camera->worldToScreenPoint(g->transform().position() + above);
        return p.z > 0 && p.x > 0 && p.x < 1280 && p.y > 0 && p.y < 720;
    };
    const auto viewFrom = [&] {
        const Camera* camera = Camera::main();
        return camera ? camera->gameObject().name() : std::string("none");
    };
    const Bounds hull = boundsOf("battleshipHull");
    const float deck = boundsOf("battleshipDeck").max().y;

    // Stages 0 and 1, to 18 s.
    for (float t = 1.0f; t < 17.0f; t += 3.0f) {
        SCOPED_TRACE("at " + std::to_string(t) + " s");
        seconds(t == 1.0f ? 1.0f : 3.0f);
        EXPECT_EQ(viewFrom(), "approachCamera");
        EXPECT_TRUE(onScreen("landingCraft")) << "the craft";
        EXPECT_TRUE(onScreen("escortBody")) << "its helicopter";
        EXPECT_TRUE(onScreen("battleshipBridge")) << "the ship it comes to";
    }
    const Bounds craft = boundsOf("landingCraft");
    EXPECT_LT(craft.max().x, hull.min().x) << "alongside, not in the hull";
    EXPECT_GT(craft.max().x, hull.min().x - 4.0f) << "alongside the hull";
    const Vec3 rope = runtime_.find("boardingRope1")->transform().position();
    EXPECT_LT(std::abs(rope.z - (craft.min().z + craft.max().z) / 2), 3.0f) << "by the rope";

    // Stage 2, 18 to 32 s: the troops climb from the craft.
    seconds(19.5f - 16.0f);
    EXPECT_EQ(viewFrom(), "climbCamera");
    float startedAt = 0.0f;
    for (int i = 1; i <= 3; ++i) {
        const std::string climber = "climber" + std::to_string(i);
        EXPECT_TRUE(onScreen(climber, {0, 1, 0})) << climber;
        EXPECT_TRUE(onScreen("landingCraftAlongside"));
        if (i == 1) startedAt = runtime_.find(climber)->transform().position().y;
    }
    seconds(30.0f - 19.5f);  // the stage's fade begins
    const GameObject* first = runtime_.find("climber1");
    ASSERT_TRUE(first);
    EXPECT_GT(first->transform().position().y, startedAt + 2.0f) << "it climbed";
    EXPECT_NEAR(first->transform().position().y, deck, 0.1f) << "level with the deck";
    for (int i = 2; i <= 3; ++i) {
        const GameObject* g = runtime_.find("climber" + std::to_string(i));
        ASSERT_TRUE(g);
        EXPECT_LT(g->transform().position().y, deck) << "still on its way up";
        EXPECT_LT(g->transform().position().x, hull.min().x) << "outside the hull";
    }

    // Stage 3, 32 to 38 s: the deck from above the bow.
    seconds(34.0f - 30.0f);
    EXPECT_EQ(viewFrom(), "deckViewCamera");
    for (const char* name : {"boarder1", "boarder2", "myPlayer"})
        EXPECT_TRUE(onScreen(name, {0, 1, 0})) << name;

    ASSERT_TRUE(runUntil([&] { return shown("StoryPlayBtn"); }, 6.0f));
    EXPECT_EQ(viewFrom(), "shooterCamera") << "the gunner's view for the story";
    EXPECT_FALSE(shown("landedTroop1")) << "the troops come with play";
    press("StoryPlayBtn");
    EXPECT_EQ(viewFrom(), "shooterCamera");
    for (int i = 1; i <= 2; ++i) {
        const GameObject* troop = runtime_.find("landedTroop" + std::to_string(i));
        ASSERT_TRUE(troop) << "troop " << i << " aboard";
        EXPECT_LT(troop->transform().position().z, rope.z + 1.0f);
        EXPECT_GT(troop->transform().position().z, rope.z - 6.0f) << "where the party came aboard";
    }
    const Bounds roof = boundsOf("battleshipBridge");
    for (int i = 1; i <= 2; ++i) {
        SCOPED_TRACE("alarm light " + std::to_string(i));
        const GameObject* light = runtime_.find("alarmLight" + std::to_string(i));
        ASSERT_TRUE(light) << "the alarm shows with play";
        const Vec3 p = light->transform().position();
        EXPECT_NEAR(p.y - 0.35f, roof.max().y, 0.02f) << "resting on the roof";
        EXPECT_TRUE(p.x > roof.min().x && p.x < roof.max().x && p.z > roof.min().z &&
                    p.z < roof.max().z)
            << "over the roof, not beside it";
    }
}

// Level 1's deck hints: when play begins, eight arrows grow on the deck in front of the gunner,
// up both sides of the bridge that hides the troops, and go again a few seconds later; once
// a run (a second start of the level shows none). (Nothing raised the
// hints' switch, so they never showed.)
TEST_F(LooksTest, LevelOnesDeckHintsShowWhenPlayBegins) {
    const auto scaleOf = [&](int i) {
        const GameObject* g = runtime_.find("tag" + std::to_string(i));
        return g ? g->transform().localScale().x : -1.0f;
    };
    startMission(1);
    beginPlay();
    seconds(1.6f);
    const Camera* camera = Camera::main();
    ASSERT_TRUE(camera);
    const Vec3 gunner = runtime_.find("myPlayer")->transform().position();
    const Bounds bridge = boundsOf("battleshipBridge");
    for (int i = 1; i <= 8; ++i) {
        SCOPED_TRACE("hint " + std::to_string(i));
        EXPECT_NEAR(scaleOf(i), 1.0f, 0.01f) << "grown";
        const Vec3 at = runtime_.find("tag" + std::to_string(i))->transform().position();
        const Vec3 p = camera->worldToScreenPoint(at);
        EXPECT_TRUE(p.z > 0 && p.x > 0 && p.x < 1280 && p.y > 0 && p.y < 720) << "on screen";
        EXPECT_GT(at.z, gunner.z) << "ahead of the gunner";
        EXPECT_TRUE(at.x < bridge.min().x || at.x > bridge.max().x) << "beside the bridge";
    }
    seconds(6.0f);
    for (int i = 1; i <= 8; ++i)
        EXPECT_NEAR(scaleOf(i), 0.0f, 0.01f) << "hint " << i << " gone again";

    startMission(1);  // the same run: once is enough
    beginPlay();
    seconds(1.6f);
    EXPECT_NEAR(scaleOf(1), 0.0f, 0.01f);
}

// The weapon selection looks at its gun from a little above, so the gun shows its top; the
// gun stays in the middle of the screen (where a finger spins it), and the gulls fly beyond
// it, between it and the title. A locked gun's tile says so.
TEST_F(LooksTest, TheGunIsSeenFromALittleAboveWithTheGullsBeyondIt) {
    load(scenes::kWeaponSelectScene);
    seconds(1.0f);
    const Camera* camera = Camera::main();
    ASSERT_TRUE(camera);
    const GameObject* stand = runtime_.find("gunStand");
    ASSERT_TRUE(stand);
    const Vec3 at = stand->transform().position();
    EXPECT_GT(camera->transform().position().y, at.y + 1.0f) << "above the gun";
    const Vec3 s = camera->worldToScreenPoint(at);
    EXPECT_NEAR(s.x, 640.0f, 2.0f);
    EXPECT_NEAR(s.y, 360.0f, 2.0f) << "the gun in the middle";

    const auto* gulls = runtime_.findObjectOfType<GullFlock>();
    ASSERT_TRUE(gulls && gulls->flock());
    const ui::Rect title = rect("title");
    const Vec3 flock = camera->worldToScreenPoint(gulls->flock()->def().center);
    EXPECT_GT(flock.z, camera->worldToScreenPoint(at).z) << "beyond the gun";
    EXPECT_GT(flock.y, s.y + 80.0f) << "above the gun";
    EXPECT_LT(flock.y, title.y - 30.0f) << "under the title";

    press("leftBtn");  // the next gun, locked on a fresh store
    seconds(1.0f);
    ASSERT_TRUE(shown("gunLock"));
    EXPECT_TRUE(textShown("gunLockText"));
    EXPECT_EQ(runtime_.find("gunLockText")->getComponent<ui::Text>()->text, "Win 4 levels");

    // Choosing it shows the warning strip, clear of the lock, the title and the arrows, and
    // saying what wins the gun and how far the child is.
    press("SelectBtn");
    ASSERT_TRUE(shown("warning2"));
    const ui::Rect strip = rect("warning2");
    for (const char* other : {"gunLock", "title", "leftBtn", "rightBtn", "SelectBtn"})
        EXPECT_FALSE(overlap(strip, rect(other))) << "the warning and " << other;
    const Transform* words = runtime_.find("warning2")->transform().find("warningText");
    ASSERT_TRUE(words);
    EXPECT_EQ(words->gameObject().getComponent<ui::Text>()->text,
              "Win 4 levels for this gun. You won 0.");
}

// Each level tile shows a picture of its level over its number in large type, and the chosen
// tile, only it, wears a frame round its edge.
TEST_F(LooksTest, EachLevelTileShowsItsPictureAndTheChosenOneIsFramed) {
    load(scenes::kLevelSelectScene);
    seconds(2.0f);
    for (int level = 1; level <= kLevelCount; ++level) {
        const std::string n = std::to_string(level);
        SCOPED_TRACE("level " + n);
        if (level == 5) {
            press("rightBtn");
            seconds(1.5f);
        }
        const std::string tileName = "level" + n + "Btn";
        const ui::Rect tile = rect(tileName);
        const GameObject* picture = runtime_.find("level" + n + "Picture");
        ASSERT_TRUE(picture);
        const auto* image = picture->getComponent<ui::Image>();
        ASSERT_TRUE(image && image->sprite);
        EXPECT_EQ(image->sprite->name, "level" + n + "Picture");
        EXPECT_FALSE(image->raycastTarget) << "a press on the picture chooses the tile";
        const ui::Rect shown = rect(picture->name());
        EXPECT_TRUE(tile.contains(shown.min()) && tile.contains(shown.max()));
        const ui::Rect number = rect(tileName + " caption");
        EXPECT_FALSE(overlap(number, shown)) << "the number under the picture, not on it";
        EXPECT_TRUE(tile.contains(number.center()));
        EXPECT_GE(runtime_.find(tileName + " caption")->getComponent<ui::Text>()->fontSize, 28);

        ASSERT_TRUE(ui::pressButton(runtime_, tileName.c_str()));
        frames(2);
        for (int other = 1; other <= kLevelCount; ++other) {
            const GameObject* frame = runtime_.find("highlight" + std::to_string(other));
            EXPECT_EQ(frame != nullptr, other == level) << "frame on level " << other;
        }
        const GameObject* frame = runtime_.find("highlight" + n);
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->getComponent<ui::Image>()->sprite->name, "chosenTileFrame");
        const ui::Rect around = rect(frame->name());
        EXPECT_TRUE(around.contains(tile.min()) && around.contains(tile.max()))
            << "round the whole tile";
    }
}

// The paging arrows show which way there is more: an arrow that cannot be pressed (no page
// or gun its way) is dimmed, the other at full strength. On both screens the right-hand arrow
// (">") goes on and the left-hand one ("<") back.
TEST_F(LooksTest, APagingArrowIsDimmedWhileThereIsNothingItsWay) {
    struct Side {
        const char* name;
        const char* caption;
        bool right;  // on the screen's right half
    };
    const auto alphaOf = [&](const char* name) {
        const GameObject* g = runtime_.find(name);
        const auto* group = g ? g->getComponent<ui::CanvasGroup>() : nullptr;
        EXPECT_TRUE(group) << name;
        return group ? group->alpha : -1.0f;
    };
    const auto checkSides = [&](std::initializer_list<Side> sides) {
        for (const Side& a : sides) {
            SCOPED_TRACE(a.name);
            EXPECT_EQ(rect(a.name).center().x > 640.0f, a.right);
            const GameObject* caption = runtime_.find(std::string(a.name) + " caption");
            const ui::Text* text = caption ? caption->getComponent<ui::Text>() : nullptr;
            ASSERT_TRUE(text);
            EXPECT_EQ(text->text, a.caption);
        }
    };

    load(scenes::kLevelSelectScene);
    seconds(2.0f);
    checkSides({{"leftBtn", "<", false}, {"rightBtn", ">", true}});
    EXPECT_LT(alphaOf("leftBtn"), 0.5f) << "no page before the first";
    EXPECT_EQ(alphaOf("rightBtn"), 1.0f);
    press("rightBtn");
    seconds(1.5f);
    EXPECT_EQ(alphaOf("leftBtn"), 1.0f);
    EXPECT_LT(alphaOf("rightBtn"), 0.5f) << "no page after the last";

    load(scenes::kWeaponSelectScene);
    seconds(1.0f);
    // The controller's "leftBtn" brings the next gun: it is the right-hand arrow.
    checkSides({{"rightBtn", "<", false}, {"leftBtn", ">", true}});
    EXPECT_LT(alphaOf("rightBtn"), 0.5f) << "no gun before the first";
    EXPECT_EQ(alphaOf("leftBtn"), 1.0f);
    auto* guns = runtime_.findObjectOfType<gunSelection>();
    ASSERT_TRUE(guns);
    for (int gun = 1; gun <= 2; ++gun) {
        press("leftBtn");
        seconds(1.0f);
        EXPECT_EQ(guns->rightCounter, gun) << "the right-hand arrow shows the next gun";
    }
    EXPECT_EQ(alphaOf("rightBtn"), 1.0f);
    EXPECT_LT(alphaOf("leftBtn"), 0.5f) << "no gun after the last";
}

// On the first visit every level is new and the buttons slide in one after another: none ever
// covers another on the way, so each number can be read as it arrives.
TEST_F(LooksTest, TheLevelButtonsSlideInWithoutCoveringEachOther) {
    load(scenes::kLevelSelectScene);
    const auto boxes = [&] {
        std::vector<ui::Rect> out;
        for (int level = 1; level <= 4; ++level)
            out.push_back(rect("level" + std::to_string(level) + "Btn"));
        return out;
    };
    const float lastStartsAt = boxes()[3].x;
    for (int frame = 0; frame < 100; ++frame) {  // 2 s
        const std::vector<ui::Rect> now = boxes();
        for (std::size_t a = 0; a < now.size(); ++a)
            for (std::size_t b = a + 1; b < now.size(); ++b)
                EXPECT_FALSE(overlap(now[a], now[b]))
                    << "level " << a + 1 << " over level " << b + 1 << " at frame " << frame;
        frames(1);
    }
    const std::vector<ui::Rect> end = boxes();
    EXPECT_GT(std::abs(end[3].x - lastStartsAt), 300.0f) << "the buttons do slide in";
    for (std::size_t i = 0; i + 1 < end.size(); ++i)  // and end in a row, on screen
        EXPECT_LT(end[i].x, end[i + 1].x);
    EXPECT_LT(end[3].x + end[3].width, 1280.0f);
}

// The machine gun's heat bar is named, above the bar and clear of the fire button, and still
// fills while the gun fires (the fire control reads the bar's first child).
TEST_F(LooksTest, TheGunsHeatBarIsNamedAndFills) {
    startMission(3);
    beginPlay();
    seconds(0.5f);
    ASSERT_TRUE(textShown("heatLabel1"));
    EXPECT_EQ(runtime_.find("heatLabel1")->getComponent<ui::Text>()->text, "Gun heat");
    const ui::Rect bar = rect("heatBar1"), words = rect("heatLabel1"), fire = rect("gunFireBtn");
    EXPECT_GE(words.y, bar.y + bar.height - 1.0f) << "over the bar";
    EXPECT_FALSE(overlap(words, fire));
    holdOn(1, "gunFireBtn");
    seconds(1.0f);
    const GameObject* fill = runtime_.find("heatFill1");
    ASSERT_TRUE(fill);
    EXPECT_GT(fill->getComponent<ui::Image>()->fillAmount(), 0.05f) << "the gun heats";
    lift(1);
}

// The three guns of the weapon selection are three models painted apart, so paging shows
// another gun.
TEST_F(LooksTest, TheThreeGunsArePaintedApart) {
    load(scenes::kWeaponSelectScene);
    std::vector<Color> paints(3);
    std::vector<const Mesh*> meshes(3, nullptr);
    int found = 0;
    for (const MeshRenderer* r : runtime_.findObjectsOfType<MeshRenderer>(true)) {
        for (int n = 1; n <= 3; ++n) {
            if (r->gameObject().name() != "gunModel" + std::to_string(n)) continue;
            const Mesh* mesh = r->mesh();
            ASSERT_TRUE(mesh && mesh->hasColors());
            // The gun's own paint, as drawn: the colour over the painted (not grey) part of its
            // surface, times its material's.
            Color sum{0.0f};
            float area = 0.0f;
            for (int t = 0; t < mesh->triangleCount(); ++t) {
                const auto i0 = mesh->indices()[3 * t], i1 = mesh->indices()[3 * t + 1],
                           i2 = mesh->indices()[3 * t + 2];
                const Color c =
                    (mesh->colors()[i0] + mesh->colors()[i1] + mesh->colors()[i2]) / 3.0f;
                if (std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) < 0.15f) continue;
                const float a =
                    glm::length(glm::cross(mesh->positions()[i1] - mesh->positions()[i0],
                                           mesh->positions()[i2] - mesh->positions()[i0]));
                sum += c * a;
                area += a;
            }
            ASSERT_GT(area, 0.0f) << "gun " << n << " has a paint of its own";
            paints[n - 1] = sum / area * r->material()->color;
            meshes[n - 1] = mesh;
            ++found;
        }
    }
    ASSERT_EQ(found, 3);
    for (int a = 0; a < 3; ++a) {
        for (int b = a + 1; b < 3; ++b) {
            EXPECT_NE(meshes[a], meshes[b]) << "guns " << a + 1 << " and " << b + 1;
            const float apart = std::fabs(paints[a].r - paints[b].r) +
                                std::fabs(paints[a].g - paints[b].g) +
                                std::fabs(paints[a].b - paints[b].b);
            EXPECT_GT(apart, 0.25f) << "guns " << a + 1 << " and " << b + 1;
        }
    }
}

// The rate-us popup comes over the win popup on a third win: its card is opaque and covers
// every line of the win popup's card, so nothing of the win shows through its words.
TEST_F(LooksTest, TheRateUsPopupHidesTheWinPopupUnderIt) {
    startMission(1);
    beginPlay();
    gameControler& c = *controller();
    for (int p : {int{gameControler::kWinPopup}, int{gameControler::kRateUsPopup}})
        c.popUps[p]->setActive(true);
    frames(1);
    const ui::Rect over = rect("rateUsPopupCard");
    const GameObject* card = runtime_.find("rateUsPopupCard");
    ASSERT_TRUE(card);
    EXPECT_EQ(card->getComponent<ui::Image>()->color.a, 1.0f) << "nothing shows through";
    EXPECT_TRUE(textShown("rateUsPopupWords"));
    for (const char* name :
         {"winPopupTitle", "winPopupWords", "WinMenuBtn", "WinRestartBtn", "NextLevelBtn"}) {
        const ui::Rect r = rect(name);
        EXPECT_TRUE(over.contains(r.min()) && over.contains(r.max())) << name << " covered";
    }
}

// The on-foot look pad, a ring without a knob, shows an eye in its middle.
TEST_F(LooksTest, TheLookPadShowsAnEye) {
    startMission(7);
    beginPlay();
    seconds(0.5f);
    const GameObject* eye = runtime_.find("lookStick icon");
    ASSERT_TRUE(eye);
    const auto* image = eye->getComponent<ui::Image>();
    ASSERT_TRUE(image && image->sprite);
    EXPECT_EQ(image->sprite->name, "lookIcon");
    EXPECT_TRUE(rect("lookStick").contains(rect("lookStick icon").center()));
    // The eye takes no presses: a finger on it still turns the view.
    auto* shooterCamera = Camera::main();
    ASSERT_TRUE(shooterCamera);
    const Vec3 before = shooterCamera->forward();
    holdOn(1, "lookStick", {20, 0});
    seconds(0.5f);
    lift(1);
    EXPECT_LT(glm::dot(before, shooterCamera->forward()), 0.999f) << "the view turned";
}

// Where a child may not read, the mission's controls show pictures: each control of each mode
// carries its icon over its middle and no words at all.
TEST_F(LooksTest, TheMissionControlsShowPicturesNotWords) {
    struct Control {
        const char* name;
        const char* icon;
    };
    struct Mode {
        int level;
        std::vector<Control> controls;
    };
    for (const Mode& mode : {Mode{1, {{"fireBtn", "fireIcon"}, {"lookStick", "lookIcon"}}},
                             Mode{4, {{"jumpBtn", "jumpIcon"}}},
                             Mode{2,
                                  {{"gasBtn", "goIcon"},
                                   {"brakeBtn", "stopIcon"},
                                   {"steerLeftBtn", "steerLeftIcon"},
                                   {"steerRightBtn", "steerRightIcon"},
                                   {"boatUpBtn", "bowUpIcon"},
                                   {"boatDownBtn", "bowDownIcon"}}},
                             Mode{3, {{"gunFireBtn", "fireIcon"}}}}) {
        SCOPED_TRACE("level " + std::to_string(mode.level));
        startMission(mode.level);
        beginPlay();
        seconds(0.5f);
        for (const Control& c : mode.controls) {
            SCOPED_TRACE(c.name);
            const GameObject* control = runtime_.find(c.name);
            ASSERT_TRUE(control) << "not on screen";
            const GameObject* icon = runtime_.find(std::string(c.name) + " icon");
            ASSERT_TRUE(icon);
            const auto* image = icon->getComponent<ui::Image>();
            ASSERT_TRUE(image && image->sprite);
            EXPECT_EQ(image->sprite->name, c.icon);
            EXPECT_FALSE(image->raycastTarget) << "the press goes to the control";
            const ui::Rect box = rect(c.name);
            EXPECT_NEAR(rect(icon->name()).center().x, box.center().x, 1.0f);
            EXPECT_NEAR(rect(icon->name()).center().y, box.center().y, 1.0f);
            for (const ui::Text* t : control->getComponentsInChildren<ui::Text>(true))
                EXPECT_TRUE(t->text.empty()) << "words on it: " << t->text;
        }
    }
}

}  // namespace
}  // namespace tw::test

// The mission's interface: the three modes' control canvases, the counters, the mini-map and
// the clock, the story panel, the skip control of the opening animation, the popups (in the
// controller's index order) and the full-screen fade.
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller_builder.h"
#include "engine/audio/audio_source.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/ui/text_mesh.h"
#include "game/audio/game_sounds.h"
#include "game/control/sea_edge.h"
#include "game/control/tank_mover.h"
#include "game/effects/decor_sprites.h"
#include "game/feedback/counter_pulse.h"
#include "game/feedback/hurt_flash.h"
#include "game/feedback/win_confetti.h"
#include "game/hud/player_health_bar.h"
#include "game/menus/book_reading_script.h"
#include "game/mission/fading_process.h"
#include "game/mission/game_controler.h"
#include "game/mission/time_handler.h"
#include "game/objectives/check_ground.h"
#include "game/objectives/mission_combat_rules.h"
#include "game/pictures/hud_icons.h"
#include "game/scenes/announcement_show.h"
#include "game/scenes/counter_caption.h"
#include "game/scenes/goal_line.h"
#include "game/scenes/loss_words.h"
#include "game/scenes/mini_map_dots.h"
#include "game/scenes/mission_parts.h"
#include "game/scenes/scene_kit.h"
#include "game/scenes/targets_left_counter.h"
#include "game/scenes/win_stars.h"
#include "kits/joystick/joystick.h"
#include "kits/joystick/joystick_button.h"
#include "kits/joystick/joystick_look.h"
#include "kits/joystick/key_shortcut.h"
#include "kits/minimap/mini_map.h"
#include "kits/shooter/health.h"
#include "kits/vehicle/boat_controller.h"
#include "kits/vehicle/drive_button.h"
#include "kits/weapons/damage_receiver.h"
#include "kits/weapons/weapon_launcher.h"

namespace tw::scenes {

namespace {

// The keys of the on-screen controls: each key holds, pushes or clicks its control where a
// finger could, and only then (the README's key table lists them).
const StickKeys kArrowsAndWasd{.left = {Key::LeftArrow, Key::A},
                               .right = {Key::RightArrow, Key::D},
                               .up = {Key::UpArrow, Key::W},
                               .down = {Key::DownArrow, Key::S}};
const StickKeys kLookKeys{.left = {Key::Q}, .right = {Key::E}, .up = {}, .down = {}};

// The picture of what a control does, over the middle of it (`share` of its size): a child
// reads an arrow or a lever where a word would mean nothing. It takes no presses itself.
void icon(GameObject& control, HudIcon which, Vec2 size, float share = 0.72f) {
    GameObject& g = element(control, control.name() + " icon", {0, 0}, size * share);
    auto& image = g.addComponent<ui::Image>();
    image.sprite = hudIcon(which);
    image.raycastTarget = false;
}

// A held control that sets the virtual button `buttonName` ("Fire", "Jump") while a finger or
// one of `keys` holds it; its icon says what it does.
GameObject& holdButton(GameObject& parent, const std::string& name, HudIcon picture,
                       const std::string& buttonName, std::vector<Key> keys, Vec2 at,
                       Vec2 size = {150, 150}) {
    GameObject& g = element(parent, name, at, size);
    g.addComponent<ui::Image>().color = Color{0.7f, 0.2f, 0.1f, 0.8f};
    auto& button = g.addComponent<JoystickButton>();
    button.buttonName = buttonName;
    button.keys = std::move(keys);
    icon(g, picture, size);
    return g;
}

// A button that `keys` click as a finger's tap does.
ui::Button& keyed(ui::Button& button, std::vector<Key> keys) {
    button.gameObject().addComponent<KeyShortcut>().keys = std::move(keys);
    return button;
}

// The words under a bare counter at `at`, shown while the counter is.
void counterCaption(GameObject& canvasRoot, ui::Text& counter, const std::string& words, Vec2 at) {
    ui::Text& caption = label(canvasRoot, counter.gameObject().name() + "Caption", words,
                              at + Vec2{0, -40}, {240, 32}, 24);
    caption.setEnabled(false);
    caption.gameObject().addComponent<CounterCaption>().counter = counter;
}

// A targets-left counter of a mode's controls; hidden on the course levels.
ui::Text& targetCounter(MissionParts& parts, GameObject& canvasRoot, const std::string& name) {
    constexpr Vec2 kAt{420, 310};
    ui::Text& text = label(canvasRoot, name, "0", kAt, {160, 60}, 36);
    text.gameObject().addComponent<TargetsLeftCounter>().controller = *parts.controller;
    text.gameObject().addComponent<CounterPulse>();
    counterCaption(canvasRoot, text, "Enemies left", kAt);
    return text;
}

// The level's goal in a line across the top of a mode's controls, under the counters, so that
// it shows while play runs; light on a dark strip that keeps it readable over sky and sand.
void goalLine(MissionParts& parts, GameObject& canvasRoot) {
    GameObject& strip = element(canvasRoot, "goalLine", {0, 232}, {620, 40});
    auto& backing = strip.addComponent<ui::Image>();
    backing.color = Color{0.05f, 0.1f, 0.2f, 0.45f};
    backing.raycastTarget = false;
    ui::Text& text = label(strip, "goalLineText", "", {0, 0}, {620, 40}, 26);
    text.gameObject().addComponent<GoalLine>().controller = *parts.controller;
}

// Each canvas passes its own object name, but the press runs the same controller operation. That
// operation is given as a string, so the compiler does not notice if it is renamed in the
// controller.
void pauseButton(GameObject& canvasRoot, GameObject& controller, const std::string& name) {
    button(canvasRoot, name, "II", controller, "pauseGame1", {590, 310}, {80, 80});
}

// An on-screen stick drawn round: a see-through ring of `size` reference pixels that takes
// the presses over its whole square, and, unless `knob` is 0, a knob of that size on it that
// moves with the finger.
Joystick& roundStick(GameObject& parent, const std::string& name, Vec2 at, float size, float knob) {
    GameObject& stick = element(parent, name, at, {size, size});
    stick.addComponent<ui::Image>().sprite = joystickBaseSprite();
    auto& joystick = stick.addComponent<Joystick>();
    if (knob > 0.0f) {
        GameObject& handle = element(stick, name + "Handle", {0, 0}, {knob, knob});
        auto& handleImage = handle.addComponent<ui::Image>();
        handleImage.sprite = joystickKnobSprite();
        handleImage.raycastTarget = false;
        joystick.handle = handle;
    }
    return joystick;
}

GameObject& onFootControls(MissionParts& parts) {
    GameObject& root = canvas(*parts.scene, "shooterControls", 1);
    roundStick(root, "joystick", {-480, -220}, 220, 90).keys = kArrowsAndWasd;
    auto& look = roundStick(root, "lookStick", {480, -20}, 180, 0);
    look.horizontalAxisName = "Look X";
    look.verticalAxisName = "Look Y";
    look.keys = kLookKeys;
    parts.lookStick = &look.gameObject();
    // The look pad has no knob: the eye between arrows in its ring says what a finger swept
    // over it does.
    icon(look.gameObject(), HudIcon::Look, {180, 180}, 0.6f);
    parts.fireButton =
        &holdButton(root, "fireBtn", HudIcon::Fire, "Fire", {Key::Space}, {480, -220});
    // Only the board jumps: the button shows on the level that rides it (see LevelPlayer).
    GameObject& jump =
        holdButton(root, "jumpBtn", HudIcon::Jump, "Jump", {Key::J}, {300, -260}, {120, 120});
    jump.setActive(false);
    parts.jumpButton = &jump;
    pauseButton(root, *parts.controllerObject, "pauseBtn");
    goalLine(parts, root);
    parts.controller->targetTexts.emplace_back(targetCounter(parts, root, "enemiesLeft"));
    return root;
}

GameObject& boatControls(MissionParts& parts) {
    GameObject& root = canvas(*parts.scene, "boatControls", 1);
    auto& boat = *parts.ship->getComponent<BoatController>();
    struct Drive {
        const char* name;
        HudIcon picture;
        DriveButton::Kind kind;
        Vec2 at;
        std::vector<Key> keys;
    };
    for (const Drive& d :
         {Drive{"gasBtn", HudIcon::Go, DriveButton::Kind::Gas, {500, -200}, kArrowsAndWasd.up},
          Drive{"brakeBtn",
                HudIcon::Stop,
                DriveButton::Kind::Brake,
                {330, -250},
                kArrowsAndWasd.down},
          Drive{"steerLeftBtn",
                HudIcon::SteerLeft,
                DriveButton::Kind::SteerLeft,
                {-520, -220},
                kArrowsAndWasd.left},
          Drive{"steerRightBtn",
                HudIcon::SteerRight,
                DriveButton::Kind::SteerRight,
                {-340, -220},
                kArrowsAndWasd.right}}) {
        GameObject& g = element(root, d.name, d.at, {150, 150});
        g.addComponent<ui::Image>().color = Color{0.2f, 0.5f, 0.2f, 0.8f};
        auto& drive = g.addComponent<DriveButton>();
        drive.kind = d.kind;
        drive.keys = d.keys;
        icon(g, d.picture, {150, 150});
        boat.driveButtons.emplace_back(drive);
    }
    if (auto* ground = parts.ship->getComponent<checkGround>()) ground->btns = boat.driveButtons;
    // The bow's tilt: a boat lifting its bow, and one lowering it, thumb-sized.
    for (const auto& [name, picture, operation, at, key] :
         {std::tuple{"boatUpBtn", HudIcon::BowUp, "rotateBoatUp", Vec2{540, 120}, Key::R},
          std::tuple{"boatDownBtn", HudIcon::BowDown, "rotateBoatDown", Vec2{540, -15}, Key::F}}) {
        ui::Button& tilt = keyed(
            button(root, name, "", *parts.controllerObject, operation, at, {115, 115}), {key});
        icon(tilt.gameObject(), picture, {115, 115}, 0.8f);
    }
    pauseButton(root, *parts.controllerObject, "boatPauseBtn");
    goalLine(parts, root);
    parts.controller->targetTexts.emplace_back(targetCounter(parts, root, "boatsLeft"));
    // Shown while the boat is past the edge of the open sea, being turned back.
    if (auto* edge = parts.ship->getComponent<SeaEdge>()) {
        GameObject& hint = element(root, "seaEdgeHint", {0, 180}, {700, 80}, false);
        auto& strip = hint.addComponent<ui::Image>();
        strip.color = Color{0.0f, 0.15f, 0.35f, 0.75f};
        strip.raycastTarget = false;
        label(hint, "seaEdgeHintText", "Too far out! Turn back to the islands.", {0, 0}, {700, 80},
              30);
        edge->hint = hint;
    }
    return root;
}

GameObject& gunControls(MissionParts& parts) {
    gameControler& c = *parts.controller;
    GameObject& root = canvas(*parts.scene, "gunControls", 1);
    // The fire button drives the gun's fire control while held: its press and release run
    // the fire control's shoot and stopShoot, for a finger and for Space alike.
    GameObject& fire = element(root, "gunFireBtn", {480, -220}, {150, 150});
    fire.addComponent<ui::Image>().color = Color{0.7f, 0.2f, 0.1f, 0.8f};
    icon(fire, HudIcon::Fire, {150, 150});
    auto& press = fire.addComponent<ui::EventTrigger>();
    if (auto* mover = parts.autoBoat->getComponentInChildren<TankMover>(true)) {
        press.onPointerDown.addBinding(Ref<GameObject>(mover->gameObject()), "shoot");
        press.onPointerUp.addBinding(Ref<GameObject>(mover->gameObject()), "stopShoot");
    }
    auto& fireKey = fire.addComponent<JoystickButton>();
    fireKey.buttonName.clear();  // the bindings above are the gun's; no virtual button
    fireKey.keys = {Key::Space};
    // The aiming stick turns the gun; in the corner where the left thumb rests, as the other
    // modes' sticks are.
    auto& aimStick = roundStick(root, "aimStick", {-480, -220}, 220, 90);
    aimStick.horizontalAxisName = "Aim X";
    aimStick.verticalAxisName = "Aim Y";
    aimStick.keys = kArrowsAndWasd;
    GameObject& cross = element(root, "crossHair", {0, 0}, {64, 64});
    auto& crossImage = cross.addComponent<ui::Image>();
    crossImage.raycastTarget = false;
    auto* launcher = parts.autoBoat->getComponentInChildren<WeaponLauncher>(true);
    if (launcher) launcher->crosshairImage = crossImage;
    c.crossHair = decorSprite(DecorSprite::Crosshair);

    // No gun switch: the boat carries its one machine gun (the controller's gun icon and its
    // sprites stay unset, so ChangeGunIcon changes nothing), and a button that does nothing
    // to the gun would only puzzle a child.
    // The heat bars: the fire control reads the image on the first child of parts entry 1.
    for (int set = 1; set <= 2; ++set) {
        GameObject& holder =
            element(root, "heatBar" + std::to_string(set), {480, -60}, {200, 30}, false);
        holder.addComponent<ui::Image>().color = Color{0.2f, 0.2f, 0.2f, 0.8f};
        GameObject& fill = element(holder, "heatFill" + std::to_string(set), {0, 0}, {200, 30});
        auto& bar = fill.addComponent<ui::Image>();
        bar.color = Color{1.0f, 0.4f, 0.0f, 1.0f};
        bar.setFillAmount(0.0f);
        // Named, as a bare orange bar means nothing to a child: it fills as the gun heats.
        // After the fill, which must stay the holder's first child.
        label(holder, "heatLabel" + std::to_string(set), "Gun heat", {0, 30}, {200, 30}, 20);
        (set == 1 ? c.fboat1Parts : c.fboat2Parts).emplace_back(holder);
    }
    pauseButton(root, *parts.controllerObject, "gunPauseBtn");
    goalLine(parts, root);
    c.targetTexts.emplace_back(targetCounter(parts, root, "targetsLeft"));
    return root;
}

// The red edge of a hurt player, full screen over the play: shown by every hit on the player
// on foot, on the boat and on the gun.
void hurtEdge(MissionParts& parts, GameObject& root) {
    GameObject& edge = panel(root, "hurtFlash", true, kColorWhite);
    auto& image = *edge.getComponent<ui::Image>();
    image.sprite = hudIcon(HudIcon::HurtEdge);
    image.raycastTarget = false;
    auto& flash = edge.addComponent<HurtFlash>();
    flash.sound = sound(*parts.scene, "hurtSound", gameSound(GameSound::Hurt), false, 0.8f);
    const Ref<HurtFlash> shows = flash;
    const auto hurt = [shows] {
        if (HurtFlash* f = shows.get()) f->hurt();
    };
    if (parts.gunner) {
        if (auto* health = parts.gunner->getComponent<CharacterHealth>())
            health->onDamage = [hurt](const Hit& hit) {
                if (hit.damage > 0.0f) hurt();
            };
    }
    for (GameObject* player : {parts.ship, parts.autoBoat}) {
        if (!player) continue;
        for (DamageReceiver* r : player->getComponentsInChildren<DamageReceiver>(true))
            r->onHit = [hurt](HitPoints&, int) { hurt(); };
    }
}

void hud(MissionParts& parts) {
    gameControler& c = *parts.controller;
    GameObject& root = canvas(*parts.scene, "HudCanvas", 0);
    parts.hudCanvas = &root;
    // Red at the screen's edges, under the controls, when the player is hurt.
    hurtEdge(parts, root);
    ui::Text& checkpoints = label(root, "checkpointsLeft", "", {0, 310}, {300, 50}, 30);
    checkpoints.gameObject().addComponent<CounterPulse>();
    c.targetText = checkpoints;
    counterCaption(root, checkpoints, "Checkpoints left", {0, 310});
    c.timetxt = label(root, "timeText", "", {-300, 310}, {200, 50}, 30);
    ui::Text& count = label(root, "countText", "", {300, 310}, {200, 50}, 30);
    count.gameObject().addComponent<CounterPulse>();
    c.gameCountText = count;
    // The mini-map, under the corner button: a framed box with the player's dot at its centre
    // and a dot per icon. The map itself sits on a child without a picture, as it moves over
    // the player each frame and the box must stay where it is.
    GameObject& mapObject = element(root, "miniMap", {-540, 160}, {200, 200});
    auto& frame = mapObject.addComponent<ui::Image>();
    frame.color = Color{0.85f, 0.9f, 0.8f, 0.8f};
    frame.raycastTarget = false;
    GameObject& ground = element(mapObject, "miniMapGround", {0, 0}, {192, 192});
    auto& groundImage = ground.addComponent<ui::Image>();
    groundImage.color = Color{0.0f, 0.2f, 0.1f, 0.6f};
    groundImage.raycastTarget = false;
    GameObject& centre = object(*parts.scene, "miniMapCentre", {.parent = &mapObject});
    auto& map = centre.addComponent<MiniMap>();
    map.viewRadius = 150.0f;
    GameObject& player = element(mapObject, "miniMapPlayer", {0, 0}, {14, 14});
    auto& playerImage = player.addComponent<ui::Image>();
    playerImage.color = Color{0.3f, 0.7f, 1.0f, 1.0f};
    playerImage.raycastTarget = false;
    mapObject.addComponent<MiniMapDots>().map = map;
    c.map = mapObject;

    GameObject& health = element(root, "playerHealthBar", {0, -320}, {400, 24});
    auto& healthImage = health.addComponent<ui::Image>();
    healthImage.color = Color{0.2f, 0.85f, 0.3f, 1.0f};
    healthImage.raycastTarget = false;
    health.addComponent<PlayerHealthBar>();

    GameObject& clock = object(*parts.scene, "countdown", {.position = {0, 12, -20}});
    clock.addComponent<ui::TextMesh>().characterSize = 0.5f;
    clock.addComponent<TimeHandler>();
}

void storyPanel(MissionParts& parts) {
    gameControler& c = *parts.controller;
    GameObject& root = canvas(*parts.scene, "StoryCanvas", 5);
    GameObject& story = panel(root, "Story", false, Color{0.1f, 0.08f, 0.05f, 0.85f});
    c.storyText = label(story, "storyText", "", {0, 60}, {900, 240}, 34);
    // What wins the level, in gold under the story.
    ui::Text& goal = label(story, "storyGoal", "", {0, -90}, {900, 50}, 34);
    goal.color = Color{1.0f, 0.85f, 0.3f, 1.0f};
    goal.gameObject().addComponent<GoalLine>().controller = c;
    story.addComponent<BookReadingScript>();
    button(story, "StoryPlayBtn", "Play", *parts.controllerObject, "hidegamestory", {0, -200});
    c.Story = story;

    GameObject& skip = canvas(*parts.scene, "skipBtnCanvas", 6, false);
    button(skip, "SkipBtn", "Skip", *parts.controllerObject, "skipAnimation", {540, -300},
           {180, 60});
    c.skipBtnCanvas = skip;
}

// The strings are borrowed, not copied, so they must outlive the call to popup; literals do. The
// operation is the name of a controller method.
struct PopupButton {
    const char* name;
    const char* caption;
    const char* operation;
};

// How a popup looks beyond its card: a won mission's has three gold stars over it and a gold
// title; one whose last button is the way on into play shows that button green. A line of
// `words` under the title, where given, fills the card between the title and the buttons.
struct PopupLook {
    bool won = false;
    bool lastGoesOn = false;
    const char* words = nullptr;
};

// Where the popups' cards put their lines, in reference pixels from the screen's centre: the
// title, the words under it, the line the unlocked-gun message takes below those, and the
// buttons. The card spans 50 +- 180.
constexpr float kPopupTitleY = 150.0f;
constexpr float kPopupWordsY = 75.0f;
constexpr float kPopupNewsY = 15.0f;
constexpr float kPopupButtonsY = -60.0f;

// A popup: the game dimmed behind a card that holds the title and the buttons, so it reads
// as one thing over the play.
GameObject& popup(MissionParts& parts, GameObject& root, const std::string& name,
                  const std::string& title, std::initializer_list<PopupButton> buttons,
                  PopupLook look = {}) {
    GameObject& p = panel(root, name, false);
    // Opaque: the rate-us popup comes over the win popup, whose lines must not show through.
    popupCard(p, name + "Card", {0, 50}, {940, 360});
    ui::Text& heading = label(p, name + "Title", title, {0, kPopupTitleY}, {800, 90}, 52);
    if (look.words) label(p, name + "Words", look.words, {0, kPopupWordsY}, {800, 50}, 30);
    if (look.won) {
        heading.color = Color{1.0f, 0.84f, 0.3f, 1.0f};
        // The stars the win earned light up in gold when the popup shows.
        auto& earned = p.addComponent<WinStars>();
        for (int i = 0; i < 3; ++i) {
            const float x = 130.0f * static_cast<float>(i - 1);
            GameObject& star = element(p, name + "Star" + std::to_string(i + 1),
                                       {x, i == 1 ? 265.0f : 245.0f}, {88, 88});
            auto& image = star.addComponent<ui::Image>();
            image.sprite = decorSprite(DecorSprite::Star);
            image.raycastTarget = false;
            earned.stars.emplace_back(image);
        }
    }
    float x = -260.0f * static_cast<float>(buttons.size() - 1) / 2.0f;
    for (const PopupButton& b : buttons) {
        ui::Button& made =
            button(p, b.name, b.caption, *parts.controllerObject, b.operation, {x, kPopupButtonsY});
        // The way on stands out: green, and brighter than the others.
        if (look.lastGoesOn && &b == buttons.end() - 1)
            made.getComponent<ui::Image>()->color = Color{0.2f, 0.62f, 0.3f, 1.0f};
        x += 260.0f;
    }
    return p;
}

void popups(MissionParts& parts) {
    gameControler& c = *parts.controller;
    GameObject& root = canvas(*parts.scene, "PopupCanvas", 10);
    c.popUps = {
        popup(parts, root, "winPopup", "Mission complete!",
              {{"WinMenuBtn", "Menu", "menuBtn"},
               {"WinRestartBtn", "Again", "restart"},
               {"NextLevelBtn", "Next", "nextLevel"}},
              {.won = true, .lastGoesOn = true, .words = "Well done, sailor!"}),
        popup(parts, root, "timeUpPopup", "Time is up!",
              {{"TimeUpMenuBtn", "Menu", "menuBtn"}, {"TimeUpRestartBtn", "Again", "restart"}},
              {.words = "Be a little quicker next time."}),
        popup(parts, root, "gameOverPopup", "Mission failed",
              {{"GameOverMenuBtn", "Menu", "menuBtn"}, {"GameOverRestartBtn", "Again", "restart"}},
              {.words = lossWords(nullptr)}),
        popup(parts, root, "pausePopup", "Paused",
              {{"PauseMenuBtn", "Menu", "menuBtn"},
               {"PauseRestartBtn", "Again", "restart"},
               {"ResumeBtn", "Resume", "resumeGame"}},
              {.lastGoesOn = true}),
        popup(parts, root, "finalWinPopup", "You won every mission!",
              {{"FinalMenuBtn", "Menu", "menuBtn"}, {"FinalRestartBtn", "Again", "restart"}},
              {.won = true, .words = "You are a true captain!"}),
        popup(parts, root, "rateUsPopup", "Do you like Tidewatch?",
              {{"NotRateBtn", "Later", "notRate"}, {"RateBtn", "Rate us", "rateUs"}},
              {.words = "Give us a few stars!"}),
        panel(root, "loadingPanel", false, Color{0.05f, 0.1f, 0.2f, 1.0f}),
    };
    // The game over's words say what went wrong, each time it shows.
    if (Transform* words =
            c.popUps[gameControler::kGameOverPopup]->transform().find("gameOverPopupWords"))
        words->gameObject().addComponent<LossWords>().controller = c;
    GameObject& loading = *c.popUps.back().get();
    loading.addComponent<startText>().startingText = label(loading, "loadingText", "", {0, 0});

    // Shown with the win popup when the win unlocks a gun: a green strip on the card, under
    // the title and its words, clear of the stars and the buttons.
    GameObject& gunMsg = element(root, "gunMsg", {0, kPopupNewsY}, {700, 60}, false);
    gunMsg.addComponent<ui::Image>().color = Color{0.1f, 0.4f, 0.1f, 0.9f};
    label(gunMsg, "gunMsgText", "New gun unlocked!", {0, 0}, {700, 60}, 34);
    c.gunMsg = gunMsg;

    // Announcements of the board and final levels, played by the course's first checkpoint.
    AnimatorControllerBuilder b;
    AnimatorNode show = b.addState({.name = "show", .length = 2.0f});
    (void)show;
    std::shared_ptr<const AnimatorController> announce = b.build();
    for (int i = 0; i < 2; ++i) {
        GameObject& a = element(root, "announcement" + std::to_string(i + 1), {0, 200}, {700, 80});
        ui::Text& text = label(a, "announcementText", i == 0 ? "Ride the board!" : "Final battle!",
                               {0, 0}, {700, 80}, 40);
        auto& animator = a.addComponent<Animator>(announce);
        animator.setEnabled(false);
        c.popupAnim.emplace_back(animator);
        // The text shows only while the announcement plays.
        auto& shower = a.addComponent<AnnouncementShow>();
        shower.animator = animator;
        shower.text = text.gameObject();
    }
}

void fade(MissionParts& parts) {
    GameObject& root = canvas(*parts.scene, "FadeCanvas", 30);
    GameObject& image = panel(root, "fadeImage", true, kColorClear);
    // The image covers the whole screen on the topmost layer, so even while clear it would take
    // the presses meant for the controls and popups below.
    image.getComponent<ui::Image>()->raycastTarget = false;
    auto& fading = image.addComponent<fadingProcess>();
    // The fade stays idle until the script is enabled through the controller's fadingScript.
    fading.setEnabled(false);
    parts.controller->fadingScript = fading;
}

}  // namespace

void missionInterface(MissionParts& parts) {
    parts.controllerObject->addComponent<CombatRulesRegistration>();
    parts.controllerObject->addComponent<WinConfetti>().controller = *parts.controller;
    hud(parts);
    GameObject& onFoot = onFootControls(parts);
    GameObject& unused1 = canvas(*parts.scene, "spareControls1", 1);
    GameObject& unused2 = canvas(*parts.scene, "spareControls2", 1);
    GameObject& boat = boatControls(parts);
    GameObject& gun = gunControls(parts);
    parts.controller->gameCanvas = {
        *onFoot.getComponent<ui::Canvas>(), *unused1.getComponent<ui::Canvas>(),
        *unused2.getComponent<ui::Canvas>(), *boat.getComponent<ui::Canvas>(),
        *gun.getComponent<ui::Canvas>()};
    storyPanel(parts);
    popups(parts);
    fade(parts);
}

}  // namespace tw::scenes

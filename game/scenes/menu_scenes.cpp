// The three screens before a mission: the main menu, the level selection and the weapon
// selection. Each is a camera, the common sounds, the run-wide services and one canvas whose
// buttons call the screen's controller by operation name.
#include <string>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller_builder.h"
#include "engine/audio/audio_clip.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/audio/game_sounds.h"
#include "game/audio/music_choice.h"
#include "game/audio/music_loops.h"
#include "game/control/touch_control.h"
#include "game/core/game_constants.h"
#include "game/core/gun_table.h"
#include "game/core/stored_keys.h"
#include "game/effects/blinking_effect.h"
#include "game/effects/breathing_effect.h"
#include "game/effects/decor.h"
#include "game/effects/decor_sprites.h"
#include "game/effects/gull_flock.h"
#include "game/effects/locked_dim.h"
#include "game/effects/slide_in_effect.h"
#include "game/effects/unlock_reveal.h"
#include "game/menus/gun_selection.h"
#include "game/menus/level_handler.h"
#include "game/menus/menu_handler.h"
#include "game/models/guns.h"
#include "game/pictures/level_pictures.h"
#include "game/scenes/game_scenes.h"
#include "game/scenes/gun_caption.h"
#include "game/scenes/level_tile_marks.h"
#include "game/scenes/scene_kit.h"
#include "game/services/analytics_script.h"
#include "game/widgets/drag_handler.h"
#include "kits/motion/move_and_rotate.h"

namespace tw::scenes {

namespace {

void menuCamera(Scene& scene, Vec3 position = {0, 1, -10}, Vec3 euler = {0, 0, 0}) {
    GameObject& cam =
        object(scene, "MainCamera", {.position = position, .euler = euler, .tag = "MainCamera"});
    cam.addComponent<Camera>();
}

// The gun stand of the weapon selection, and the camera a little above it looking down on it,
// so the gun shows its top and its length instead of a flat edge on the horizon.
constexpr Vec3 kGunStandAt{0.0f, 1.0f, -2.0f};
constexpr Vec3 kGunCameraAt{0.0f, 3.0f, -10.0f};
constexpr float kGunCameraPitch = 14.04f;  // degrees down: atan(2 / 8), onto the stand

// The consent popup of the main menu and the level selection: Accept, Decline, Visit site, each
// saying what it does (both Accept and Decline play); on the main menu also the way for a
// grown-up to the question about adverts picked for the player.
GameObject& consentPopup(GameObject& canvasRoot, GameObject& controller, const std::string& name,
                         bool advertChoice) {
    GameObject& box = panel(canvasRoot, name, false);
    popupCard(box, name + "Card", {0, -20}, {1180, 500});
    label(box, "privacyText",
          "Tidewatch shows adverts that are not picked for you,\nand a list of our other games "
          "from the internet.",
          {0, 150}, {1100, 100}, 30);
    button(box, "acceptBtn", "Accept", controller, "acceptBtn", {-300, 10});
    label(box, "acceptText", "Play with them", {-300, -60}, {280, 50}, 24);
    button(box, "declineBtn", "Decline", controller, "declineBtn", {0, 10});
    label(box, "declineText", "Play without them", {0, -60}, {280, 50}, 24);
    button(box, "visitSiteBtn", "Visit site", controller, "visiSite", {300, 10});
    label(box, "visitSiteText", "Our privacy policy,\nfor grown-ups", {300, -75}, {280, 80}, 24);
    if (advertChoice) {
        button(box, "advertChoiceBtn", "Grown-ups: adverts picked for you?", controller,
               "advertChoice", {0, -200}, {620, 70});
    }
    return box;
}

// A paging arrow: its name (the controllers find it by name), caption and operation.
struct Arrow {
    const char* name;
    const char* caption;
    const char* operation;
};

// The two paging arrows, at the screen's left and right edges; each carries the canvas group
// the controllers switch, and shows dimmed while it cannot be pressed.
void pagingButtons(GameObject& canvasRoot, GameObject& controller, const Arrow& onLeft,
                   const Arrow& onRight) {
    for (const Arrow* a : {&onLeft, &onRight}) {
        const float x = a == &onLeft ? -560.0f : 560.0f;
        GameObject& g =
            button(canvasRoot, a->name, a->caption, controller, a->operation, {x, 0}, {90, 90})
                .gameObject();
        g.addComponent<ui::CanvasGroup>();
        g.addComponent<LockedDim>();
    }
}

// Sideways drags over `area` page as the paging buttons do: a drag to the left brings on what
// the right-hand button would.
void dragPaging(GameObject& area, GameObject& controller, const char* leftOperation,
                const char* rightOperation) {
    auto& drag = area.addComponent<DragHandler>();
    drag.onDragLeft.addBinding(controller, rightOperation);
    drag.onDragRight.addBinding(controller, leftOperation);
}

// The scene's own tune (the menus' one, carried on between the menus).
void menuMusic(Scene& scene) {
    object(scene, "musicChoice").addComponent<MusicChoice>().choice = MusicChoice::kMenus;
}

// The canvas of a menu's popups, over the run-wide more-games button and panel.
GameObject& popupCanvas(Scene& scene) {
    return canvas(scene, "MenuPopups", kMenuPopupsSortOrder);
}

GameObject& loadingPanel(GameObject& canvasRoot, const std::string& name) {
    GameObject& box = panel(canvasRoot, name, false, Color{0.05f, 0.1f, 0.2f, 1.0f});
    label(box, "loadingText", "Loading...", {0, 60});
    return box;
}

}  // namespace

void buildMainMenu(Scene& scene, const GameSetup& setup) {
    menuCamera(scene);
    commonSounds(scene);
    runWideServices(scene, setup);
    object(scene, "Analytics").addComponent<AnalyticsScript>();
    menuMusic(scene);
    addMenuBackdrop(scene);

    GameObject& root = canvas(scene, "MenuCanvas");
    GameObject& controllerObject = object(scene, "menuHandler");
    auto& menu = controllerObject.addComponent<menuHandler>();

    label(root, "title", "TIDEWATCH", {0, 250}, {800, 100}, 64);
    GameObject& playBox = element(root, "playBox", {0, 0}, {1280, 720});
    button(playBox, "PlayBtn", "Play", controllerObject, "playFunc", {0, 60})
        .gameObject()
        .addComponent<BreathingEffect>();
    GameObject& conti =
        button(playBox, "ContinueBtn", "Continue", controllerObject, "Continue", {0, -30})
            .gameObject();
    button(playBox, "PrivacyBtn", "Privacy", controllerObject, "PrivacyPolicy", {-480, -300},
           {180, 70});
    button(playBox, "ExitBtn", "Exit", controllerObject, "showExitPopUp", {480, -300}, {180, 70});
    addMuteButton(playBox, {560, 290});

    GameObject& popups = popupCanvas(scene);
    GameObject& privacy = consentPopup(popups, controllerObject, "privacyBox", true);
    // Only a grown-up can say Yes here: Yes asks the grown-up's check first.
    GameObject& newPrivacy = panel(popups, "newPrivacy", false);
    popupCard(newPrivacy, "newPrivacyCard", {0, 50}, {1160, 330});
    label(newPrivacy, "consentText",
          "May we show adverts picked for you, from what the advert\nnetwork knows? A "
          "grown-up's check comes before Yes.\nNo: adverts stay not picked for you.",
          {0, 130}, {1100, 150}, 30);
    Ref<menuHandler> menuRef(menu);
    button(newPrivacy, "consentYesBtn", "Yes",
           [menuRef] {
               if (menuHandler* m = menuRef.get()) m->HideConsent(1);
           },
           {-150, -40});
    button(newPrivacy, "consentNoBtn", "No",
           [menuRef] {
               if (menuHandler* m = menuRef.get()) m->HideConsent(0);
           },
           {150, -40});

    // The sound settings: how loud the music and the other sounds are. The back key closes
    // them as their Close button does.
    // Opaque, so that the backdrop's gulls do not fly through its words.
    GameObject& soundBox = panel(popups, "soundBox", false, Color{0.02f, 0.08f, 0.2f, 1.0f});
    label(soundBox, "soundTitle", "Sound", {0, 220}, {600, 80}, 44);
    label(soundBox, "musicLabel", "Music", {-400, 80}, {200, 60}, 32);
    addVolumeSlider(soundBox, "musicSlider", SoundChannel::Music, {80, 80});
    label(soundBox, "effectsLabel", "Sounds", {-400, -50}, {200, 60}, 32);
    addVolumeSlider(soundBox, "effectsSlider", SoundChannel::Effects, {80, -50});
    Ref<GameObject> soundBoxRef(soundBox);
    const auto showSoundBox = [soundBoxRef](bool on) {
        return [soundBoxRef, on] {
            if (GameObject* box = soundBoxRef.get()) box->setActive(on);
            gameConstants::playBtnSound();
        };
    };
    button(soundBox, "soundCloseBtn", "Close", showSoundBox(false), {0, -220});
    button(playBox, "SoundBtn", "Sound", showSoundBox(true), {480, 190}, {180, 70});

    GameObject& exitBox = panel(popups, "exitBox", false);
    popupCard(exitBox, "exitBoxCard", {0, 30}, {700, 260});
    label(exitBox, "exitText", "Do you want to quit?", {0, 100});
    button(exitBox, "YesBtn", "Yes", controllerObject, "Yesfunc", {-150, -40});
    button(exitBox, "NoBtn", "No", controllerObject, "noFunc", {150, -40});

    GameObject& loading = loadingPanel(popups, "loading");
    GameObject& barBack = element(loading, "barBack", {0, -40}, {600, 40});
    barBack.addComponent<ui::Image>().color = Color{0.2f, 0.2f, 0.2f, 1.0f};
    GameObject& bar = element(barBack, "bar", {0, 0}, {600, 40});
    auto& fill = bar.addComponent<ui::Image>();
    fill.color = Color{0.2f, 0.8f, 0.3f, 1.0f};
    fill.setFillAmount(0.0f);

    menu.playBox = playBox;
    menu.contiBtn = conti;
    menu.privacyBox = privacy;
    menu.newPrivacy = newPrivacy;
    menu.exitBox = exitBox;
    menu.loading = loading;
    menu.bar = bar;
    menu.closedByBack = {soundBox};
}

void buildLevelSelection(Scene& scene) {
    menuCamera(scene);
    commonSounds(scene);
    runWideServices(scene, {});
    menuMusic(scene);
    addMenuBackdrop(scene, {.gulls = 12});

    GameObject& root = canvas(scene, "LevelCanvas");
    GameObject& controllerObject = object(scene, "levelHandler");
    auto& levels = controllerObject.addComponent<levelHandler>();
    Ref<levelHandler> levelsRef(levels);

    label(root, "title", "Choose a mission", {0, 290}, {800, 80}, 44);
    GameObject& selection = element(root, "levelSelection", {0, 0}, {1280, 720});
    auto& reveal = controllerObject.addComponent<UnlockReveal>();
    reveal.unlockedKey = keys::kLevel;
    reveal.revealedKey = keys::kRevealedLevels;
    for (int page = 0; page < 2; ++page) {
        GameObject& part = element(selection, "levelPage" + std::to_string(page + 1), {0, 20},
                                   {1000, 300}, page == 0);
        levels.levelParts.emplace_back(part);
        for (int i = 0; i < 4; ++i) {
            const int level = page * 4 + i + 1;
            const std::string n = std::to_string(level);
            const Vec2 at{-330.0f + 220.0f * static_cast<float>(i), 0.0f};
            GameObject& b = button(part, "level" + n + "Btn", n,
                                   [levelsRef, level] {
                                       if (levelHandler* l = levelsRef.get()) l->selectLevel(level);
                                   },
                                   at, {180, 180})
                                .gameObject();
            // A newly unlocked level's button slides in from beyond the right edge, once. The
            // buttons start one after another from left to right, so each one follows the one
            // before it in and none passes over another (from the left, the later ones would
            // cross the buttons already in place).
            auto& slide = b.addComponent<SlideInEffect>();
            slide.fromOffset = {1100.0f, 0.0f, 0.0f};
            reveal.items.emplace_back(slide);
            // The tile: a picture of its level over its number, in large type.
            GameObject& picture = element(b, "level" + n + "Picture", {0, 22}, {166, 111});
            auto& pictureImage = picture.addComponent<ui::Image>();
            pictureImage.sprite = levelPicture(level);
            pictureImage.raycastTarget = false;
            if (auto* number = b.transform().find("level" + n + "Btn caption")) {
                auto& r = *number->gameObject().getComponent<ui::RectTransform>();
                r.setAnchoredPosition({0, -62});
                r.sizeDelta = {180, 50};
                number->gameObject().getComponent<ui::Text>()->fontSize = 44;
            }
            // The chosen tile wears a thick yellow frame that breathes.
            GameObject& highlight = element(b, "highlight" + n, {0, 0}, {212, 212}, false);
            auto& frame = highlight.addComponent<ui::Image>();
            frame.sprite = chosenTileFrame();
            frame.raycastTarget = false;
            highlight.addComponent<BreathingEffect>().amount = 0.05f;
            levels.highlighter.emplace_back(highlight);
            // A won level's tile wears a green "Won" ribbon over its picture's top.
            GameObject& won = element(b, "level" + n + "Won", {0, 70}, {110, 34}, false);
            auto& ribbon = won.addComponent<ui::Image>();
            ribbon.color = Color{0.15f, 0.6f, 0.25f, 0.95f};
            ribbon.raycastTarget = false;
            label(won, "level" + n + "WonText", "Won", {0, 0}, {110, 34}, 24);
            auto& marks = b.addComponent<LevelTileMarks>();
            marks.level = level;
            marks.wonMark = won;
            // The most stars won there, under the tile.
            for (int k = 0; k < 3; ++k) {
                GameObject& star =
                    element(b, "level" + n + "Star" + std::to_string(k + 1),
                            {-44.0f + 44.0f * static_cast<float>(k), -114}, {40, 40}, false);
                auto& starImage = star.addComponent<ui::Image>();
                starImage.sprite = decorSprite(DecorSprite::Star);
                starImage.raycastTarget = false;
                marks.stars.emplace_back(starImage);
            }
            GameObject& lock = element(b, "lock" + n, {0, -60}, {60, 60});
            auto& lockImage = lock.addComponent<ui::Image>();
            lockImage.color = Color{0.3f, 0.3f, 0.3f, 1.0f};
            lockImage.raycastTarget = false;
            levels.locks.emplace_back(lock);
        }
    }
    pagingButtons(root, controllerObject, {"leftBtn", "<", "left"}, {"rightBtn", ">", "right"});
    // Each arrow blinks while there is a page its way.
    for (const char* side : {"leftBtn", "rightBtn"}) {
        auto& blink = root.transform().find(side)->gameObject().addComponent<BlinkingEffect>();
        const bool right = side[0] == 'r';
        blink.blinkWhile = [levelsRef, right] {
            const levelHandler* l = levelsRef.get();
            return l && !(right ? l->btnRCheck : l->btnLCheck);
        };
    }
    dragPaging(selection, controllerObject, "left", "right");
    button(root, "PlayLevelBtn", "Play", controllerObject, "levelLoad", {0, -250});
    button(root, "BackBtn", "Back", controllerObject, "goBack", {-480, -300}, {180, 70});
    button(root, "PrivacyBtn", "Privacy", controllerObject, "PrivacyPolicy", {480, -300},
           {180, 70});
    GameObject& popups = popupCanvas(scene);
    GameObject& privacy = consentPopup(popups, controllerObject, "privacyBox", false);

    GameObject& loading = loadingPanel(popups, "loading");
    GameObject& percent = element(loading, "loadingBar", {0, -40}, {300, 60});
    percent.addComponent<ui::Text>().text = "0%";

    levels.levelSelection = selection;
    levels.privacyBox = privacy;
    levels.loading = loading;
    levels.loadingBar = percent;
}

namespace {

// A gun on its stand: a display that turns slowly by itself and spins under a finger dragged
// over it, with a "win" celebration (a quick spin up) and an idle state.
GameObject& gunDisplay(Scene& scene, GameObject& stand, int number,
                       const std::shared_ptr<const AnimatorController>& controller) {
    const std::string n = std::to_string(number);
    GameObject& display = object(scene, "gun" + n, {.parent = &stand, .active = number == 1});
    const float length = 2.0f + 0.5f * static_cast<float>(number);
    // Each gun its own shape and paint (a rifle in olive, a scoped rifle in desert sand, a
    // heavy gun in navy steel), so that a child paging through them sees three guns.
    GameObject& shown =
        scenes::model(scene, "gunModel" + n, models::standGun(number), {.parent = &display});
    shown.addComponent<Animator>(controller);
    // The pointer finds the gun by a box around it, well taller than the thin gun itself, so
    // a child's finger lands on it: from the stock's end to the muzzle.
    const float muzzle = 1.6f + 0.75f;
    const float stock = -0.5f * length;
    display.addComponent<BoxCollider>(
        BoxColliderDef{.center = {0.5f * (muzzle + stock), 0.0f, 0.0f},
                       .size = {muzzle - stock + 0.4f, 1.6f, 1.6f}});
    auto& turn = display.addComponent<MoveAndRotate>();
    turn.rotateDegreesPerSecond = {0.0f, 20.0f, 0.0f};
    turn.rotateSpace = Space::World;
    display.addComponent<TouchControl>();
    return display;
}

}  // namespace

void buildWeaponSelection(Scene& scene) {
    menuCamera(scene, kGunCameraAt, {kGunCameraPitch, 0, 0});
    commonSounds(scene);
    runWideServices(scene, {});
    sound(scene, "yeah", gameSound(GameSound::Fanfare));
    menuMusic(scene);

    AnimatorControllerBuilder b;
    b.addTrigger("win");
    AnimatorNode idle = b.addState({.name = "idle", .length = 1.0f, .loop = true});
    AnimatorNode win = b.addState({.name = "win", .length = 1.5f});
    b.addTransition(idle, win).whenTrigger("win");
    std::shared_ptr<const AnimatorController> celebration = b.build();

    GameObject& controllerObject = object(scene, "gunSelection");
    auto& guns = controllerObject.addComponent<gunSelection>();
    GameObject& stand = object(scene, "gunStand", {.position = kGunStandAt});
    auto& reveal = controllerObject.addComponent<UnlockReveal>();
    reveal.unlockedKey = keys::kGunNumber;
    reveal.revealedKey = keys::kRevealedGuns;
    reveal.staggerSeconds = 0.0f;  // one gun shows at a time
    for (int n = 1; n <= 3; ++n) {
        GameObject& display = gunDisplay(scene, stand, n, celebration);
        guns.hoverBoards.emplace_back(display);
        // A newly unlocked gun glides onto its stand the first time it shows.
        auto& slide = display.addComponent<SlideInEffect>();
        slide.fromOffset = {-8.0f, 0.0f, 0.0f};
        slide.seconds = 0.8f;
        reveal.items.emplace_back(slide);
    }
    guns.bgMainSound = musicLoop(MusicTune::Menu);
    // Gulls behind the stand, over the sea the menus look out on, high in the view between
    // the title and the gun, and near enough to read as birds (farther off, their white
    // bodies seen from below were dark specks like dirt on the screen). The flock flies round
    // its centre's height above this object (14 m): 5 m up here.
    GameObject& sky = object(scene, "gulls", {.position = {0, -9.0f, 28}});
    auto& gulls = sky.addComponent<GullFlock>();
    gulls.flight.count = 16;
    gulls.flight.halfExtent = {12.0f, 1.5f, 5.0f};

    GameObject& root = canvas(scene, "GunCanvas");
    label(root, "title", "Choose your gun", {0, 290}, {800, 80}, 44);
    // The controller names the arrow that brings the next gun ("up") "leftBtn", and the one
    // back ("down") "rightBtn"; on screen the way on is the right-hand arrow, as on the level
    // pages, so "leftBtn" stands on the right.
    pagingButtons(root, controllerObject, {"rightBtn", "<", "down"}, {"leftBtn", ">", "up"});
    // A sideways drag around the gun pages, as the arrows do: a drag to the left brings the
    // next gun, as the right-hand arrow does. The area has no image, so a press on the gun
    // itself reaches the gun and spins it instead.
    GameObject& dragArea = element(root, "gunDragArea", {0, 60}, {760, 360});
    auto& drag = dragArea.addComponent<DragHandler>();
    drag.onDragLeft.addBinding(controllerObject, "up");
    drag.onDragRight.addBinding(controllerObject, "down");
    // The gun on show, named under the stand, with what it is good at.
    auto& caption = controllerObject.addComponent<GunCaption>();
    caption.guns = guns;
    caption.name = label(root, "gunName", gunInfo(1).name, {0, -135}, {600, 56}, 38);
    caption.traits = label(root, "gunTraits", gunInfo(1).traits, {0, -180}, {700, 40}, 28);
    button(root, "SelectBtn", "Select", controllerObject, "selectGun", {0, -250});
    button(root, "BackBtn", "Back", controllerObject, "back", {-480, -300}, {180, 70});
    // The lock over a gun not yet won: a dark tile that says so, as a grey square alone
    // reads as nothing to a child.
    // It says what wins the gun.
    GameObject& lock = element(root, "gunLock", {0, 80}, {220, 120}, false);
    lock.addComponent<ui::Image>().color = Color{0.3f, 0.3f, 0.3f, 0.9f};
    caption.lockWords = label(lock, "gunLockText", "Locked", {0, 0}, {220, 120}, 30);
    guns.gunLock = lock;
    guns.unlockBtn = button(root, "unlockBtn", "Unlock", controllerObject, "unlockGun", {300, -250})
                         .gameObject();
    for (int n = 2; n <= 3; ++n) {
        // A strip over the gun that leaves the buttons free to press.
        GameObject& w = element(root, "warning" + std::to_string(n), {0, 180}, {700, 70}, false);
        auto& strip = w.addComponent<ui::Image>();
        strip.color = Color{0.4f, 0.0f, 0.0f, 0.7f};
        strip.raycastTarget = false;
        // What wins it and how far the child is (written by the caption).
        caption.warnings.emplace_back(
            label(w, "warningText", "This gun is locked", {0, 0}, {680, 60}, 26));
        guns.warnings.emplace_back(w);
    }
}

}  // namespace tw::scenes

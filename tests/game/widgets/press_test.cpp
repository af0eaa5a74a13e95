// Presses handled by the effects themselves, through the scripted input and the interface's
// hit test: dragging pages, sprite-only buttons and the mute button.
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/audio_system.h"
#include "engine/ui/button.h"
#include "game/audio/sound_settings.h"
#include "game/core/game_constants.h"
#include "game/effects/decor.h"
#include "game/effects/decor_sprites.h"
#include "game/widgets/drag_handler.h"
#include "game/widgets/mute_button.h"
#include "game/widgets/sprite_button.h"
#include "tests/game/effects/effects_fixture.h"

namespace tw::test {
namespace {

using Presses = EffectsTest;

// The page is centred on (640, 360) and 800 x 400, so it spans x 240 to 1040. Four cases begin
// inside that span and the one from x 1200 begins outside it.
TEST_F(Presses, SidewaysDragsPageAndOthersDoNothing) {
    GameObject& root = canvas();
    GameObject& pages = element(root, "levelParts", {0, 0}, {800, 400});
    element(pages, "level1", {-200, 0}, {150, 150});  // a button on the page
    auto& dragger = pages.addComponent<DragHandler>();
    // The "too short" case moves 60 pixels and falls under this limit. The upward case covers 100
    // sideways, which is enough, and fails only because it moves 150 vertically.
    dragger.minDistance = 80.0f;
    int left = 0, right = 0;
    dragger.onDragLeft.addListener([&left] { ++left; });
    dragger.onDragRight.addListener([&right] { ++right; });
    runtime_.time().setTimeScale(0.0f);  // paging works on a paused screen too

    struct Case {
        const char* what;
        Vec2 from, to;
        int left, right;
    };
    const Case cases[] = {
        {"left over the page", {900, 360}, {600, 380}, 1, 0},
        {"right, starting on a level button", {440, 360}, {700, 340}, 0, 1},
        {"too short", {640, 360}, {580, 360}, 0, 0},
        {"more up than sideways", {640, 300}, {540, 450}, 0, 0},
        {"begun beside the page", {1200, 360}, {700, 360}, 0, 0},
    };
    for (const Case& c : cases) {
        // Both counters start again for each case, so the expected numbers are per drag and not
        // running totals.
        left = right = 0;
        drag(c.from, c.to);
        EXPECT_EQ(left, c.left) << c.what;
        EXPECT_EQ(right, c.right) << c.what;
    }

    // A drag that begins and ends on one wide button pages, and the button does not click.
    GameObject& wide = element(pages, "wideBtn", {200, 0}, {360, 150});
    // The button spans x 660 to 1020, so the drag from 1000 to 860 stays on it throughout. Only
    // the 140 pixels travelled tell it from a click. The later tap moves 10 pixels, well under the
    // limit of 80.
    int clicks = 0;
    wide.addComponent<ui::Button>().onClick.addListener([&clicks] { ++clicks; });
    left = 0;
    drag({1000, 360}, {860, 360});
    EXPECT_EQ(left, 1);
    EXPECT_EQ(clicks, 0);
    drag({840, 360}, {850, 360});  // a plain tap still clicks
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(left, 1);
    // Drags from x 900 would begin on this button. With it off, they begin on the page itself.
    wide.setActive(false);

    // A popup over the page takes the press.
    GameObject& popup = element(root, "privacyBox", {0, 0}, {600, 300});
    // The popup covers x 340 to 940, so it lies under the press at 900. Repeating the same drag
    // with the popup off shows that nothing else was stopping it.
    left = 0;
    drag({900, 360}, {500, 360});
    EXPECT_EQ(left, 0);
    popup.setActive(false);
    drag({900, 360}, {500, 360});
    EXPECT_EQ(left, 1);

    // A drag whose press the system takes away pages nothing.
    left = 0;
    // The finger moves 300 pixels left before the cancel, far past the limit. The zero count
    // therefore also shows that paging does not happen during the move.
    const int f = nextFrame();
    script().at(f).touchBegin(3, {900, 360});
    script().at(f + 1).touchMove(3, {600, 360});
    script().at(f + 2).touchCancel(3);
    frames(3);
    EXPECT_EQ(left, 0);
    EXPECT_FALSE(dragger.isDragging());
}

TEST_F(Presses, SpriteButtonClicksOnReleaseOverItself) {
    GameObject& g = element(canvas(), "muteBtn", {0, 0}, {100, 100});
    const auto normal = decorSprite(DecorSprite::SoundOn);
    const auto pressed = decorSprite(DecorSprite::SoundOff);
    // The image wears the normal sprite before the button is added, and that sprite has to come
    // back after each release.
    g.getComponent<ui::Image>()->sprite = normal;
    auto& button = g.addComponent<SpriteButton>();
    button.pressedSprite = pressed;
    int clicks = 0;
    button.onClick.addListener([&clicks] { ++clicks; });
    auto* image = g.getComponent<ui::Image>();

    const int f = nextFrame();
    // The button is left held across these checks, since the pressed sprite and the 0.9 scale
    // exist only between press and release.
    script().at(f).mouseDown(0, kCentre);
    frames(2);
    EXPECT_TRUE(button.isPressed());
    EXPECT_EQ(image->sprite, pressed);
    EXPECT_FLOAT_EQ(g.transform().localScale().x, 0.9f);
    EXPECT_EQ(clicks, 0);  // pressing alone does nothing
    script().at(nextFrame()).mouseUp(0);
    frames(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(image->sprite, normal);
    EXPECT_FLOAT_EQ(g.transform().localScale().x, 1.0f);

    // The button reaches 50 pixels from its centre, so a release 300 away is off it: no click, but
    // the look is still restored.
    drag(kCentre, kCentre + Vec2{300, 0});  // slid off before lifting
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(image->sprite, normal);

    button.interactable = false;
    drag(kCentre, kCentre);
    EXPECT_EQ(clicks, 1);
}

TEST_F(Presses, MuteButtonSilencesAllSoundAndRemembersIt) {
    GameObject& g = addMuteButton(canvas(), {0, 0});
    const auto on = decorSprite(DecorSprite::SoundOn);
    const auto off = decorSprite(DecorSprite::SoundOff);
    // The volume is stored as a whole percentage, so 60 becomes a group volume of 0.6. The frame
    // that follows lets the change reach the audio system.
    prefs::setInt(keys::kMusicVolume, 60);
    frames(1);
    auto& sound = runtime_.system<AudioSystem>();
    EXPECT_FLOAT_EQ(sound.groupVolume(AudioGroup::Music), 0.6f);
    EXPECT_EQ(g.getComponent<ui::Image>()->sprite, on);

    drag(kCentre, kCentre);
    EXPECT_TRUE(SoundSettings::muted());
    EXPECT_EQ(prefs::getInt(keys::kMuted), 1);
    EXPECT_FLOAT_EQ(sound.groupVolume(AudioGroup::Music), 0.0f);
    EXPECT_FLOAT_EQ(sound.groupVolume(AudioGroup::Effects), 0.0f);
    EXPECT_EQ(g.getComponent<ui::Image>()->sprite, off);

    // The second press brings back 0.6, so muting must leave the stored music volume alone.
    // Effects return to 1.0, as this test sets no volume for them.
    drag(kCentre, kCentre);
    EXPECT_FALSE(SoundSettings::muted());
    EXPECT_FLOAT_EQ(sound.groupVolume(AudioGroup::Music), 0.6f);
    EXPECT_FLOAT_EQ(sound.groupVolume(AudioGroup::Effects), 1.0f);
    EXPECT_EQ(g.getComponent<ui::Image>()->sprite, on);
}

}  // namespace
}  // namespace tw::test

// The interface effects in real time: breathing, blinking, sliding in, scrolling layers.
#include <gtest/gtest.h>

#include <cmath>

#include "game/core/game_constants.h"
#include "game/effects/blinking_effect.h"
#include "game/effects/breathing_effect.h"
#include "game/effects/scrolling_layer.h"
#include "game/effects/slide_in_effect.h"
#include "game/effects/unlock_reveal.h"
#include "tests/game/effects/effects_fixture.h"

namespace tw::test {
namespace {

using UiEffects = EffectsTest;

TEST_F(UiEffects, PlayButtonBreathesInRealTimeAndRestsWhenHidden) {
    GameObject& play = element(canvas(), "PlayBtn");
    // A scale other than 1 shows that the effect multiplies the button's own scale and returns to
    // that, not to 1.
    play.transform().setLocalScale(Vec3{2.0f});
    auto& breath = play.addComponent<BreathingEffect>();
    breath.periodSeconds = 1.0f;
    breath.amount = 0.1f;
    runtime_.time().setTimeScale(0.0f);  // paused: the button still breathes
    struct Case {
        int frame;    // 0.02-s frames since the effect began
        float scale;  // 2 × (1 + 0.1 × (1 - cos(2π t)) / 2)
    };
    // Frames already run. The cases count from the start of the effect, so each one steps just the
    // difference.
    int ran = 0;
    // Frame 13 is 0.26 s: cos(2π × 0.26) is about -0.063, so the scale is 2 × (1 + 0.1 × 1.063 /
    // 2) = 2.1063. Frames 25 and 75 are half periods, at the peak, and frame 50 is a full period,
    // back at rest.
    for (const Case& c :
         {Case{13, 2.1063f}, Case{25, 2.2f}, Case{38, 2.0937f}, Case{50, 2.0f}, Case{75, 2.2f}}) {
        frames(c.frame - ran);
        ran = c.frame;
        EXPECT_NEAR(play.transform().localScale().x, c.scale, 1e-3f) << "frame " << c.frame;
    }
    // Frame 87 is 1.74 s, well into a breath, so hiding has a changed scale to undo.
    frames(12);
    play.setActive(false);
    EXPECT_FLOAT_EQ(play.transform().localScale().x, 2.0f);
    frames(10);
    EXPECT_FLOAT_EQ(play.transform().localScale().y, 2.0f);
}

TEST_F(UiEffects, ArrowBlinksWithItsPeriodOnlyWhileAnotherPageExists) {
    GameObject& arrow = element(canvas(), "rightBtn");
    auto& blink = arrow.addComponent<BlinkingEffect>();
    blink.periodSeconds = 0.8f;
    blink.dimAlpha = 0.25f;
    bool anotherPage = true;
    // Captured by reference, so the test can turn the pages by changing the variable.
    blink.blinkWhile = [&anotherPage] { return anotherPage; };
    auto* image = arrow.getComponent<ui::Image>();
    runtime_.time().setTimeScale(0.0f);

    // Lit for the first half of each 0.8-s period, dim for the second; two periods.
    for (int frame = 1; frame <= 80; ++frame) {
        frames(1);
        // The phase within the period: frame 30 is 0.6 s and dim, frame 50 is 1.0 s, phase 0.2 s,
        // and lit.
        const float t = std::fmod(0.02f * static_cast<float>(frame), 0.8f);
        // Frames that land on a phase change may round either way.
        if (std::fabs(t - 0.4f) < 1e-3f || t < 1e-3f || t > 0.8f - 1e-3f) continue;
        const bool lit = t < 0.4f;
        ASSERT_EQ(blink.isLit(), lit) << "frame " << frame;
        ASSERT_FLOAT_EQ(image->color.a, lit ? 1.0f : 0.25f) << "frame " << frame;
    }
    // The loop ended after two whole periods, so 25 frames lead 0.5 s into the third, past its lit
    // 0.4 s.
    frames(25);  // into a dim phase
    ASSERT_FALSE(blink.isLit());
    anotherPage = false;  // on the last page: shown steadily
    frames(30);
    EXPECT_TRUE(blink.isLit());
    EXPECT_FLOAT_EQ(image->color.a, 1.0f);

    anotherPage = true;
    // Dim after 0.5 s only if the period starts afresh when blinking resumes. On an unbroken clock
    // this would be frame 160, 3.2 s, just where a period begins.
    frames(25);
    ASSERT_FALSE(blink.isLit());
    // Hiding must restore full alpha, or the arrow would come back dim.
    arrow.setActive(false);
    EXPECT_FLOAT_EQ(image->color.a, 1.0f);
}

TEST_F(UiEffects, SlideEndsAtItsPlaceAndSnapsThereWhenHidden) {
    GameObject& panel = canvas();
    GameObject& button = element(panel, "level3", {100.0f, 50.0f});
    auto& slide = button.addComponent<SlideInEffect>();
    slide.fromOffset = {-600.0f, 0.0f, 0.0f};
    slide.seconds = 0.5f;
    runtime_.time().setTimeScale(0.0f);
    // play() moves the button to its start at once, before a frame runs: 100 - 600 = -500.
    slide.play();
    EXPECT_FLOAT_EQ(button.transform().localPosition().x, -500.0f);

    float last = -500.0f;
    // 24 frames are 0.48 s of the 0.5-s slide, so the button must still be short of its place.
    for (int i = 0; i < 24; ++i) {  // moving right all the way, never past its place
        frames(1);
        const float x = button.transform().localPosition().x;
        EXPECT_GT(x, last);
        EXPECT_LT(x, 100.0f);
        last = x;
    }
    // 0.52 s in all, one frame more than the slide needs, so rounding can't leave it unfinished.
    frames(2);
    EXPECT_FALSE(slide.isSliding());
    expectNear(button.transform().localPosition(), {100.0f, 50.0f, 0.0f});

    slide.play();
    frames(5);
    // Hiding ends the slide at the button's own place, so it isn't left partway.
    button.setActive(false);  // mid-slide
    expectNear(button.transform().localPosition(), {100.0f, 50.0f, 0.0f});
    EXPECT_FALSE(slide.isSliding());
}

TEST_F(UiEffects, SlidePlayedWhileHiddenWaitsUntilShown) {
    GameObject& page = element(canvas(), "page2");
    GameObject& gun = element(page, "gun2", {0.0f, 0.0f});
    auto& slide = gun.addComponent<SlideInEffect>();
    // fromOffset keeps its default here, and the -600 checked below depends on that.
    slide.seconds = 0.2f;
    // The parent is hidden, not the gun, so the slide must also notice being inactive through its
    // page.
    page.setActive(false);
    slide.play();
    // 0.4 s is twice the slide's length, yet no slide time may pass while the page is hidden.
    frames(20);
    EXPECT_TRUE(slide.isWaiting());
    EXPECT_FLOAT_EQ(gun.transform().localPosition().x, 0.0f);

    // The waiting slide begins within this call: the gun is at its start before the next frame.
    page.setActive(true);
    EXPECT_TRUE(slide.isSliding());
    EXPECT_FLOAT_EQ(gun.transform().localPosition().x, -600.0f);
    frames(11);
    EXPECT_FLOAT_EQ(gun.transform().localPosition().x, 0.0f);
}

TEST_F(UiEffects, NewlyUnlockedButtonsSlideInOnceEach) {
    GameObject& panel = canvas();
    std::vector<SlideInEffect*> slides;
    // Opens the levels screen anew, as a player returning to it would. Earlier screens stay in the
    // scene, so back() relies on the newest reveal being listed last.
    auto open = [&] {
        scene().build([&](Scene&) {
            GameObject& screen = scene().create("levels");
            auto& reveal = screen.addComponent<UnlockReveal>();
            reveal.unlockedKey = keys::kLevel;
            reveal.revealedKey = keys::kRevealedLevels;
            for (SlideInEffect* s : slides)
                reveal.items.emplace_back(*s);
        });
        frames(1);
        return runtime_.findObjectsOfType<UnlockReveal>(true).back();
    };
    // Button n is slides[n - 1], and the reveal gets its items in that order, so the counts in the
    // prefs select items by position.
    for (int n = 1; n <= 4; ++n) {
        GameObject& b = element(panel, "level" + std::to_string(n));
        slides.push_back(&b.addComponent<SlideInEffect>());
    }
    prefs::setInt(keys::kLevel, 3);
    // Three unlocked and one already revealed leaves levels 2 and 3, which are slides[1] and
    // slides[2]. Level 1 has been seen and level 4 is still locked.
    prefs::setInt(keys::kRevealedLevels, 1);
    UnlockReveal* first = open();
    EXPECT_EQ(first->revealedNow(), 2);
    EXPECT_FALSE(slides[0]->isSliding());
    EXPECT_TRUE(slides[1]->isSliding());
    EXPECT_TRUE(slides[2]->isSliding());
    EXPECT_FALSE(slides[3]->isSliding());
    EXPECT_GT(slides[2]->delaySeconds, slides[1]->delaySeconds);  // one after another
    EXPECT_EQ(prefs::getInt(keys::kRevealedLevels), 3);
    EXPECT_FALSE(first->enabled());

    seconds(1.0f);
    EXPECT_EQ(open()->revealedNow(), 0);  // seen already

    // The revealed count is now 3, so only the fourth button is new.
    prefs::setInt(keys::kLevel, 4);
    EXPECT_EQ(open()->revealedNow(), 1);
    EXPECT_TRUE(slides[3]->isSliding());
}

TEST_F(UiEffects, BackgroundLayersScrollAtTheirSpeedsAndWrap) {
    GameObject& back = canvas();
    GameObject& sky = element(back, "sky", {0.0f, 200.0f});
    GameObject& sea = element(back, "sea", {0.0f, -200.0f});
    auto& slow = sky.addComponent<ScrollingLayer>();
    slow.speed = 20.0f;
    slow.tileWidth = 1280.0f;
    auto& fast = sea.addComponent<ScrollingLayer>();
    fast.speed = 300.0f;
    fast.tileWidth = 1000.0f;
    runtime_.time().setTimeScale(0.0f);
    // 2 s at 20 and 300 units a second gives 40 and 600, both less than a tile, so neither layer
    // has wrapped yet.
    seconds(2.0f);
    EXPECT_NEAR(sky.transform().localPosition().x, -40.0f, 0.01f);
    EXPECT_NEAR(sea.transform().localPosition().x, -600.0f, 0.05f);
    seconds(2.0f);  // the sea layer has gone 1200: one tile back, 200 into the next
    EXPECT_NEAR(sea.transform().localPosition().x, -200.0f, 0.05f);
    EXPECT_NEAR(sea.transform().localPosition().y, -200.0f, 1e-4f);
    // The offset stays within one tile, from 0 up to but not including tileWidth.
    EXPECT_GE(fast.offset(), 0.0f);
    EXPECT_LT(fast.offset(), 1000.0f);

    // After 4 s the sky stands at -80 and must still be there a second later, since game time is
    // stopped.
    slow.realTime = false;  // a game-time layer stops while paused
    seconds(1.0f);
    EXPECT_NEAR(sky.transform().localPosition().x, -80.0f, 0.01f);

    // Hiding puts the layer back at its starting x.
    sea.setActive(false);
    EXPECT_FLOAT_EQ(sea.transform().localPosition().x, 0.0f);
}

}  // namespace
}  // namespace tw::test

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "ui_fixture.h"

namespace tw::test {
namespace {

class ImageTest : public UiTest {
public:
    ImageTest() : image(element(canvas(), "Glow").addComponent<ui::Image>()) {}
    ui::Image& image;
};

TEST_F(ImageTest, FillAmountIsClamped) {
    struct Case {
        float set, want;
    };
    const Case cases[] = {
        {0.35f, 0.35f},
        {-0.5f, 0.0f},
        {1.7f, 1.0f},
        {std::numeric_limits<float>::quiet_NaN(), 0.0f},  // 0 / 0 of an empty health bar
        {std::numeric_limits<float>::infinity(), 1.0f},
    };
    EXPECT_EQ(image.fillAmount(), 1.0f);
    for (const Case& c : cases) {
        image.setFillAmount(c.set);
        EXPECT_EQ(image.fillAmount(), c.want) << c.set;
    }
}

TEST_F(ImageTest, CrossFadeReachesItsTargetOverItsDuration) {
    struct Case {
        const char* what;
        bool ignoreTimeScale;
        float timeScale;
        float wantHalfway, wantAtEnd;
    };
    const Case cases[] = {
        {"game time", false, 1.0f, 0.5f, 0.0f},
        {"game time, twice as fast", false, 2.0f, 0.0f, 0.0f},
        {"game time, paused", false, 0.0f, 1.0f, 1.0f},
        {"real time, paused", true, 0.0f, 0.5f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        image.crossFadeAlpha(1.0f, 0.0f, true);  // back to opaque at once
        runtime_.time().setTimeScale(c.timeScale);
        image.crossFadeAlpha(0.0f, 0.5f, c.ignoreTimeScale);
        frames(12);  // 0.24 s here, then a frame that crosses the middle
        runtime_.step(0.01f);
        EXPECT_NEAR(image.fadeAlpha(), c.wantHalfway, 1e-4f);
        frames(12);
        runtime_.step(0.01f);
        EXPECT_EQ(image.fadeAlpha(), c.wantAtEnd);
        EXPECT_EQ(image.isFading(), c.wantAtEnd != 0.0f);
        image.crossFadeAlpha(image.fadeAlpha(), 0.0f, true);  // stops a fade that waits
    }
}

// Asks for its fade every frame, alternating the target every second, as a pulsing glow does.
class Pulse : public Behaviour {
public:
    float low = 0.2f;
    void update() override {
        if (elapsed_ >= 1.0f) {
            elapsed_ = 0.0f;
            towardsOpaque_ = !towardsOpaque_;
        }
        elapsed_ += time().deltaTime();
        getComponent<ui::Image>()->crossFadeAlpha(towardsOpaque_ ? 1.0f : low, 0.5f, false);
    }

private:
    float elapsed_ = 0.0f;
    bool towardsOpaque_ = false;
};

TEST_F(ImageTest, RequestRepeatedEachFrameStillArrives) {
    image.gameObject().addComponent<Pulse>();
    frames(26);  // 0.52 s into the fade towards 0.2
    EXPECT_EQ(image.fadeAlpha(), 0.2f);
    frames(60);  // the target changed at 1 s; half a second later it is there
    EXPECT_EQ(image.fadeAlpha(), 1.0f);
    frames(50);
    EXPECT_EQ(image.fadeAlpha(), 0.2f);
}

TEST_F(ImageTest, InactiveGraphicTakesTheTargetAtOnce) {
    image.gameObject().setActive(false);
    image.crossFadeAlpha(0.3f, 2.0f, false);
    EXPECT_FLOAT_EQ(image.fadeAlpha(), 0.3f);
    EXPECT_FALSE(image.isFading());
}

TEST_F(ImageTest, DeactivatingStopsAFadeWhereItIs) {
    image.crossFadeAlpha(0.0f, 1.0f, false);
    frames(25);
    image.gameObject().setActive(false);
    frames(50);
    image.gameObject().setActive(true);
    EXPECT_NEAR(image.fadeAlpha(), 0.5f, 1e-4f);
    EXPECT_FALSE(image.isFading());
}

}  // namespace
}  // namespace tw::test

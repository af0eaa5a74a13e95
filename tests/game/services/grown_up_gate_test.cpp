/*
 * Opens links through the grown-up gate with scripted mouse presses and reads back from a
 * recording URL opener which addresses got out. The fixture lays a full-screen game button under
 * the gate and counts its presses, so a press that leaks through shows up as a number above zero.
 * Tests ask for a link, let a frame pass, press a choice by its screen position, and then check
 * three things: the recorded addresses, whether the gate still shows, and the press count. The
 * gate refuses a second request while one is showing, so loops close it before asking again.
 */
#include "game/services/grown_up_gate.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/browser.h"
#include "engine/platform/screen.h"
#include "engine/platform/settings_store.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "tests/game/services/gate_driver.h"
#include "tests/support/runtime_fixture.h"

namespace tw::test {
namespace {

const std::string kPage = "https://tidewatch.example/privacy";

class GrownUpGateTest : public RuntimeTest {
protected:
    // The screen size is set before any canvas is built, and the tap ranges of the random test
    // rely on 1280 by 720. The opener goes in before a test can ask for a link, so no real browser
    // is started.
    GrownUpGateTest() : opener_(std::make_shared<RecordingUrlOpener>()) {
        screen::setSize(1280, 720);
        setUrlOpener(opener_);
        // A full-screen button of the game under the gate, to see that the gate covers it.
        GameObject& canvas = scene().create("gameCanvas");
        canvas.addComponent<ui::Canvas>();
        GameObjectDef def;
        def.name = "gameButton";
        def.parent = &canvas;
        GameObject& button = scene().create(def);
        auto& rect = button.addComponent<ui::RectTransform>();
        rect.anchorMin = {0, 0};
        rect.anchorMax = {1, 1};
        rect.sizeDelta = {0, 0};
        button.addComponent<ui::Image>();
        button.addComponent<ui::Button>().onClick.addListener([this] { ++gamePresses_; });
        frames(1);
    }
    // The opener is shared by the whole process, so without this the recorder would stay installed
    // after the fixture is gone.
    ~GrownUpGateTest() override { setUrlOpener(nullptr); }

    const std::vector<std::string>& opened() const { return opener_->opened(); }

    std::shared_ptr<RecordingUrlOpener> opener_;
    int gamePresses_ = 0;
};

TEST_F(GrownUpGateTest, IsOnByDefaultAndOpensTheLinkOnceTheRightAnswerIsHeld) {
    EXPECT_TRUE(grownUpGateOn());
    // Being on is the default for a missing key; asking for the state does not write one.
    EXPECT_FALSE(runtime_.settings().hasKey("grownUpGate"));
    ASSERT_TRUE(openLinkThroughGate(kPage));
    ASSERT_TRUE(gateShowing());
    EXPECT_TRUE(opened().empty());
    EXPECT_EQ(gate().address(), kPage);
    EXPECT_EQ(gate().choice(gate().rightChoice()), gate().factor(0) * gate().factor(1));
    frames(1);
    // The press lasts 2.1 / 0.02 = 105 frames. Together with the 1.5-s case below, this places the
    // needed hold above 1.5 s and at most at 2.1 s.
    holdGateChoice(runtime_, gate().rightChoice(), 2.1f);
    EXPECT_EQ(opened(), std::vector<std::string>{kPage});
    EXPECT_FALSE(gateShowing());
    EXPECT_EQ(runtime_.find("grownUpGate"), nullptr);
    EXPECT_EQ(gamePresses_, 0) << "the press went through the gate to the game";
}

TEST_F(GrownUpGateTest, AWrongAnswerTheCloseButtonOrAShortHoldOpenNothing) {
    enum class Way { WrongAnswer, CloseButton, RightAnswerTapped, RightAnswerHeldTooShort };
    struct Case {
        const char* name;
        Way way;
        // A wrong answer and the close button both end the gate, while a right answer let go too
        // early leaves it up for another try.
        bool gateStays;
    };
    const Case cases[] = {
        {"a wrong answer", Way::WrongAnswer, false},
        {"the close button", Way::CloseButton, false},
        {"the right answer tapped", Way::RightAnswerTapped, true},
        {"the right answer held 1.5 s", Way::RightAnswerHeldTooShort, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(openLinkThroughGate(kPage));
        frames(1);
        switch (c.way) {
            case Way::WrongAnswer:
                tapGate(runtime_, "gateChoice" + std::to_string(wrongGateChoice()));
                break;
            case Way::CloseButton:
                tapGate(runtime_, "gateClose");
                break;
            case Way::RightAnswerTapped:
                tapGate(runtime_, "gateChoice" + std::to_string(gate().rightChoice()));
                break;
            case Way::RightAnswerHeldTooShort:
                // The button is down for 75 frames. The 3 s that follow would bring a hold that
                // kept counting to 4.5 s, well past the needed time, so a link opened here would
                // mean that lifting did not stop it.
                holdGateChoice(runtime_, gate().rightChoice(), 1.5f);
                seconds(3.0f);  // lifting the finger ended the hold
                break;
        }
        EXPECT_TRUE(opened().empty());
        EXPECT_EQ(gateShowing(), c.gateStays);
        // A gate left showing would make the next case's openLinkThroughGate return false and stop
        // the test.
        if (gateShowing()) gate().close();
        frames(1);
        EXPECT_EQ(runtime_.find("grownUpGate"), nullptr);
    }
    EXPECT_EQ(gamePresses_, 0);
}

TEST_F(GrownUpGateTest, WorksWhileTheGameIsPaused) {
    // With a time scale of 0 scaled time stands still, so the hold can only complete if it is
    // measured in unscaled time.
    runtime_.time().setTimeScale(0.0f);  // as after a win, when the rate-us prompt shows
    ASSERT_TRUE(openLinkThroughGate(kPage));
    frames(1);
    holdGateChoice(runtime_, gate().rightChoice(), 2.1f);
    EXPECT_EQ(opened(), std::vector<std::string>{kPage});
    runtime_.time().setTimeScale(1.0f);
}

TEST_F(GrownUpGateTest, SwitchedOffLinksOpenAtOnce) {
    setGrownUpGateOn(false);
    // The setting is stored as 2 for off and 1 for on, and a missing key also means on.
    EXPECT_EQ(runtime_.settings().getInt("grownUpGate"), 2);
    EXPECT_TRUE(openLinkThroughGate(kPage));
    EXPECT_FALSE(gateShowing());
    EXPECT_EQ(opened(), std::vector<std::string>{kPage});
    // What the browser check refuses stays refused.
    EXPECT_FALSE(openLinkThroughGate("javascript:alert(1)"));
    EXPECT_EQ(opened().size(), 1u);

    setGrownUpGateOn(true);
    EXPECT_EQ(runtime_.settings().getInt("grownUpGate"), 1);
    EXPECT_TRUE(openLinkThroughGate(kPage));
    EXPECT_TRUE(gateShowing());
    EXPECT_EQ(opened().size(), 1u);
}

TEST_F(GrownUpGateTest, OneGateAtATimeAndASceneLoadTakesItAway) {
    ASSERT_TRUE(openLinkThroughGate(kPage));
    // The refused request must not replace the address of the question already on screen, or the
    // answer would open a link nobody saw the gate for.
    EXPECT_FALSE(openLinkThroughGate("https://tidewatch.example/other"));
    EXPECT_EQ(gate().address(), kPage);
    runtime_.sceneList().add("next", [](Scene&) {});
    runtime_.loadScene(0);
    frames(2);
    EXPECT_FALSE(gateShowing());
    // Longer than a full hold takes, so a gate that lived on unseen would have had time to open
    // its link.
    seconds(3.0f);
    EXPECT_TRUE(opened().empty());
}

TEST_F(GrownUpGateTest, EveryQuestionHasThreeDifferentAnswersAndOneIsRight) {
    std::set<int> rightPlaces;
    // If the three places were equally likely, the odds of one staying unused over 200 questions
    // would be about three times (2/3)^200, so the check on rightPlaces does not fail by chance.
    for (int ask = 0; ask < 200; ++ask) {
        ASSERT_TRUE(openLinkThroughGate(kPage));
        GrownUpGate& g = gate();
        for (int i = 0; i < 2; ++i) {
            EXPECT_GE(g.factor(i), 3);
            EXPECT_LE(g.factor(i), 9);
        }
        const int right = g.factor(0) * g.factor(1);
        // The set drops duplicates, so a size of 3 proves the answers differ, and its first
        // element is the smallest, so one comparison shows that all three are positive.
        const std::set<int> answers{g.choice(0), g.choice(1), g.choice(2)};
        EXPECT_EQ(answers.size(), 3u);
        EXPECT_GT(*answers.begin(), 0);
        EXPECT_EQ(g.choice(g.rightChoice()), right);
        rightPlaces.insert(g.rightChoice());
        g.close();
        frames(1);
    }
    EXPECT_EQ(rightPlaces.size(), 3u) << "the right answer should not always sit in one place";
}

// The seed is fixed, so every run plays the same presses and a failure can be repeated.
TEST_F(GrownUpGateTest, RandomTapsAndShortPressesNeverOpenALink) {
    // A child tapping about: presses anywhere (mostly on the popup), each held up to half a
    // second; whenever the gate closes, the child finds the link again.
    Random taps(20261223);
    ScriptedInput& script = runtime_.system<InputSystem>().scripted();
    int gatesClosed = 0;
    for (int press = 0; press < 600; ++press) {
        if (!gateShowing()) {
            ASSERT_TRUE(openLinkThroughGate(kPage));
            frames(1);
            // Counts openings, the first one included, so a result above 10 means at least ten
            // gates were closed by the taps.
            ++gatesClosed;
        }
        const bool onPopup = taps.value() < 0.8f;
        // Four presses in five land in a 660 by 400 area around the screen centre (640, 360), and
        // the rest fall anywhere on the screen.
        const Vec2 spot = onPopup ? Vec2{taps.range(310.0f, 970.0f), taps.range(160.0f, 560.0f)}
                                  : Vec2{taps.range(0.0f, 1280.0f), taps.range(0.0f, 720.0f)};
        const int down = runtime_.time().frameCount() + 1;
        // At most 26 frames, which is 0.52 s and far short of the hold that opens a link.
        const int held = taps.range(1, 26);
        script.at(down).mouseDown(0, spot);
        script.at(down + held).mouseUp(0);
        // The release falls on the last of these frames, so each press is over before the next one
        // is scripted.
        runtime_.run(held + 1, 0.02f);
    }
    EXPECT_TRUE(opened().empty());
    EXPECT_GT(gatesClosed, 10) << "the taps should have met wrong answers and the close button";
    EXPECT_EQ(gamePresses_, 0);
}

}  // namespace
}  // namespace tw::test

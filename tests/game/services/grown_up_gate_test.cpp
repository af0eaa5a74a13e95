/*
 * Works the gate in front of outside links as a player would, by tapping and holding its on-screen
 * keys, and checks which links get out. The fixture swaps the browser for a recorder and lays a
 * full-screen button beneath the gate, so links opened and presses that fall through can both be
 * counted. A test asks for a link, runs a frame, works the keys and then reads the recorder. The
 * wait after a wrong answer is kept in GrownUpQuestions, a system of the runtime, so it outlasts
 * the single gate and carries over between the steps of one test.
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
        // Anchors at opposite corners with no extra size stretch the button over its whole parent,
        // so a press that slips past the gate lands on it wherever the key was.
        rect.anchorMin = {0, 0};
        rect.anchorMax = {1, 1};
        rect.sizeDelta = {0, 0};
        button.addComponent<ui::Image>();
        button.addComponent<ui::Button>().onClick.addListener([this] { ++gamePresses_; });
        frames(1);
    }
    // The opener is set through a free function, not on the runtime, so it is taken out here
    // rather than left in place for the next test.
    ~GrownUpGateTest() override { setUrlOpener(nullptr); }

    const std::vector<std::string>& opened() const { return opener_->opened(); }
    // The same object the gate consults: a wrong answer typed on the popup shows up in its
    // secondsShut().
    GrownUpQuestions& memory() { return runtime_.system<GrownUpQuestions>(); }

    // Shared with the link code, so the fixture can still read the recorded addresses after
    // handing the opener over.
    std::shared_ptr<RecordingUrlOpener> opener_;
    int gamePresses_ = 0;
};

TEST_F(GrownUpGateTest, IsOnByDefaultAndOpensTheLinkOnceTheRightAnswerIsTyped) {
    EXPECT_TRUE(grownUpGateOn());
    // On is what a missing key means; asking for the state must not write it to the settings.
    EXPECT_FALSE(runtime_.settings().hasKey("grownUpGate"));
    int opens = 0;
    ASSERT_TRUE(openLinkThroughGate(kPage, {}, [&] { ++opens; }));
    ASSERT_TRUE(gateShowing());
    EXPECT_FALSE(gate().locked());
    frames(1);
    // Read from the live question, since the numbers differ from gate to gate. Each character less
    // '0' gives the key to tap: for 126 the keys are 1, 2 and 6.
    const std::string answer = std::to_string(gate().question().answer());
    ASSERT_EQ(answer.size(), 3u);
    // Typing shows the digits; nothing opens before OK.
    for (char c : answer)
        tapGate(runtime_, GrownUpGate::keyName(c - '0'));
    EXPECT_EQ(gate().entry(), answer);
    EXPECT_TRUE(opened().empty());
    EXPECT_EQ(opens, 0);
    // OK answers once held for a second; a tap, or a shorter hold, does nothing.
    tapGate(runtime_, "gateKeyOk");
    // 0.8 and 1.1 seconds lie on either side of the one-second mark. The hold that falls short
    // must also leave the typed digits alone, because the longer one below opens the link without
    // typing them again.
    holdGate(runtime_, "gateKeyOk", 0.8f);
    EXPECT_TRUE(gateShowing());
    EXPECT_TRUE(opened().empty());
    holdGate(runtime_, "gateKeyOk", 1.1f);
    EXPECT_EQ(opened(), std::vector<std::string>{kPage});
    EXPECT_EQ(opens, 1);
    EXPECT_FALSE(gateShowing());
    // Looks for the popup's object by name as well, so a gate that merely reports itself gone
    // while still standing in the scene is caught.
    EXPECT_EQ(runtime_.find("grownUpGate"), nullptr);
    EXPECT_EQ(gamePresses_, 0) << "a press went through the gate to the game";
}

TEST_F(GrownUpGateTest, AMistypedDigitCanBeTakenBack) {
    ASSERT_TRUE(openLinkThroughGate(kPage));
    frames(1);
    const std::string answer = std::to_string(gate().question().answer());
    tapGate(runtime_, GrownUpGate::keyName(answer[0] - '0'));
    // Adding one modulo ten gives a digit that is never the right one and still has a key: 4
    // becomes 5, and 9 becomes 0.
    tapGate(runtime_, GrownUpGate::keyName((answer[1] - '0' + 1) % 10));  // a slip
    tapGate(runtime_, "gateKeyDelete");
    EXPECT_EQ(gate().entry(), answer.substr(0, 1));
    // Types only the digits still owed. typeGate() confirms with OK as well, which is why the link
    // is open on the next line.
    typeGate(runtime_, answer.substr(1));
    EXPECT_EQ(opened(), std::vector<std::string>{kPage});
}

TEST_F(GrownUpGateTest, OnlyARightAnswerAndOkOpen) {
    enum class Way {
        WrongAnswer,
        ShortAnswer,
        CloseButton,
        OkWithNothingTyped,
        RightDigitsWithoutOk,
        FourthDigit
    };
    struct Case {
        const char* name;
        Way way;
        // Whether the popup is still up once the action is done.
        bool gateStays;
        // Whether the action counts as a wrong answer and starts the wait.
        bool shutAfter;
    };
    const Case cases[] = {
        {"a wrong answer", Way::WrongAnswer, false, true},
        {"two digits of the answer", Way::ShortAnswer, false, true},
        {"the close button", Way::CloseButton, false, false},
        {"OK with nothing typed", Way::OkWithNothingTyped, true, false},
        {"the right digits without OK", Way::RightDigitsWithoutOk, true, false},
        {"a fourth digit", Way::FourthDigit, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the wait left by the case before. Without it the gate after a wrong answer would
        // come up locked, with no keys to type on.
        memory().forget();
        ASSERT_TRUE(openLinkThroughGate(kPage));
        frames(1);
        const std::string answer = std::to_string(gate().question().answer());
        switch (c.way) {
            case Way::WrongAnswer:
                answerGateWrongly(runtime_);
                break;
            // Closing is not an answer, so it takes the gate away without starting a wait.
            case Way::CloseButton:
                tapGate(runtime_, "gateClose");
                break;
            case Way::OkWithNothingTyped:
                // Twice as long as OK needs, so it is the empty entry that stops it and not a
                // short hold.
                holdGate(runtime_, "gateKeyOk", 2.0f);
                break;
            case Way::RightDigitsWithoutOk:
                for (char d : answer)
                    tapGate(runtime_, GrownUpGate::keyName(d - '0'));
                // Time enough for an entry that confirmed itself to show up: three right digits
                // alone must not open the link.
                seconds(3.0f);
                break;
            // The answer comes first and its own first digit again after it, so 126 is tapped as
            // 1, 2, 6, 1. Only the extra digit is at fault.
            case Way::FourthDigit:
                // No answer has four digits: the fourth fails the question there and then.
                for (char d : answer + answer.substr(0, 1))
                    tapGate(runtime_, GrownUpGate::keyName(d - '0'));
                break;
            case Way::ShortAnswer:
                // The start of the right answer is still a wrong one: 12 for 126 fails and starts
                // the wait.
                typeGate(runtime_, answer.substr(0, 2));
                break;
        }
        EXPECT_TRUE(opened().empty());
        EXPECT_EQ(gateShowing(), c.gateStays);
        EXPECT_EQ(memory().secondsShut() > 0.0, c.shutAfter);
        // Two of the cases leave the popup up. It has to go before the next round, as a second
        // gate is refused while one is showing.
        if (gateShowing()) gate().close();
        frames(1);
        EXPECT_EQ(runtime_.find("grownUpGate"), nullptr);
    }
    EXPECT_EQ(gamePresses_, 0);
}

TEST_F(GrownUpGateTest, AfterAWrongAnswerItStaysShutForAGrowingWhileOfRealTime) {
    struct Step {
        double shutSeconds;  // after this wrong answer
    };
    // Each wait is double the last. The memory is not cleared between steps, since the growth
    // depends on the wrong answers before.
    const Step steps[] = {{30}, {60}, {120}, {240}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.shutSeconds);
        ASSERT_TRUE(openLinkThroughGate(kPage));
        frames(1);
        ASSERT_FALSE(gate().locked());
        answerGateWrongly(runtime_);
        // The tolerance allows for the little time that passes between the answer and this check.
        EXPECT_NEAR(memory().secondsShut(), step.shutSeconds, 0.2);
        // Asked again, the gate shows the wait and nothing to type on; stopping the game's
        // time does not stop the wait.
        runtime_.time().setTimeScale(0.0f);
        ASSERT_TRUE(openLinkThroughGate(kPage));
        frames(1);
        ASSERT_TRUE(gate().locked());
        EXPECT_EQ(runtime_.find("gateKey5"), nullptr);
        EXPECT_EQ(runtime_.find("gateKeyOk"), nullptr);
        // Frames of one second each, stopping just short of the end: for the 30-second wait, 28
        // frames leave it locked and 3 more carry it past. The time scale is zero throughout, so
        // only real time can end it.
        runtime_.run(static_cast<int>(step.shutSeconds) - 2, 1.0f);
        EXPECT_TRUE(gate().locked());
        runtime_.run(3, 1.0f);
        // The time is up: the same popup asks a question.
        ASSERT_TRUE(gateShowing());
        EXPECT_FALSE(gate().locked());
        EXPECT_NE(runtime_.find("gateKeyOk"), nullptr);
        gate().close();
        frames(1);
        runtime_.time().setTimeScale(1.0f);
    }
    // A right answer starts the waits again from the first.
    ASSERT_TRUE(openLinkThroughGate(kPage));
    frames(1);
    answerGate(runtime_);
    // One link in all, so none of the four wrong answers before let one through.
    EXPECT_EQ(opened().size(), 1u);
    ASSERT_TRUE(openLinkThroughGate(kPage));
    frames(1);
    answerGateWrongly(runtime_);
    // Back to 30 seconds, although the last wait was 240: the right answer cleared the count.
    EXPECT_NEAR(memory().secondsShut(), 30.0, 0.2);
}

TEST_F(GrownUpGateTest, WorksWhileTheGameIsPaused) {
    runtime_.time().setTimeScale(0.0f);  // as after a win, when the rate-us prompt shows
    ASSERT_TRUE(openLinkThroughGate(kPage));
    frames(1);
    // Answering includes the one-second hold on OK, which would never finish if it were measured
    // in the game's stopped time.
    answerGate(runtime_);
    EXPECT_EQ(opened(), std::vector<std::string>{kPage});
    runtime_.time().setTimeScale(1.0f);
}

TEST_F(GrownUpGateTest, SwitchedOffLinksOpenAtOnce) {
    setGrownUpGateOn(false);
    // Off is stored as 2 and on as 1, so a choice once made can be told from a key that was never
    // written.
    EXPECT_EQ(runtime_.settings().getInt("grownUpGate"), 2);
    int opens = 0, passes = 0;
    EXPECT_TRUE(openLinkThroughGate(kPage, {}, [&] { ++opens; }));
    EXPECT_FALSE(gateShowing());
    EXPECT_EQ(opened(), std::vector<std::string>{kPage});
    // With the gate off the callback runs inside the call, before askGrownUp() returns.
    EXPECT_TRUE(askGrownUp([&] { ++passes; }));
    EXPECT_EQ(passes, 1);
    // What the browser check refuses stays refused, and is not reported as opened.
    EXPECT_FALSE(openLinkThroughGate("javascript:alert(1)", {}, [&] { ++opens; }));
    EXPECT_EQ(opened().size(), 1u);
    EXPECT_EQ(opens, 1);

    setGrownUpGateOn(true);
    EXPECT_EQ(runtime_.settings().getInt("grownUpGate"), 1);
    // True here means that the gate was put up, not that the link opened: the recorder still holds
    // only the first one.
    EXPECT_TRUE(openLinkThroughGate(kPage));
    EXPECT_TRUE(gateShowing());
    EXPECT_EQ(opened().size(), 1u);
}

TEST_F(GrownUpGateTest, OneGateAtATimeAndASceneLoadTakesItAway) {
    ASSERT_TRUE(openLinkThroughGate(kPage));
    // The second request is turned down and neither replaces the first nor queues behind it.
    EXPECT_FALSE(openLinkThroughGate("https://tidewatch.example/other"));
    EXPECT_FALSE(askGrownUp([] {}));
    runtime_.sceneList().add("next", [](Scene&) {});
    runtime_.loadScene(0);
    frames(2);
    EXPECT_FALSE(gateShowing());
    // Waits on after the load, so a link that opened late from the removed gate would be seen.
    seconds(3.0f);
    EXPECT_TRUE(opened().empty());
}

TEST_F(GrownUpGateTest, AnswersHaveThreeDigitsAndARecentAnswerIsNotAskedAgainSoon) {
    // A fixed seed makes all 400 questions the same on each run, so a failure can be repeated.
    memory().reseed(11);
    std::vector<int> answers;
    std::set<int> distinct;
    for (int ask = 0; ask < 400; ++ask) {
        const GrownUpQuestion q = memory().next();
        EXPECT_GE(q.left, 12);
        EXPECT_LE(q.left, 39);
        EXPECT_GE(q.right, 3);
        EXPECT_LE(q.right, 9);
        EXPECT_GE(q.answer(), 100);
        EXPECT_LE(q.answer(), 999);
        EXPECT_NE(q.answer() % 10, 0) << "no round answers";
        // Walks back from the newest answer, which is at back = 1. The second bound keeps the
        // first few asks from indexing before the start of the list.
        for (std::size_t back = 1;
             back <= GrownUpQuestions::kRecentAnswers && back <= answers.size(); ++back)
            EXPECT_NE(q.answer(), answers[answers.size() - back]);
        answers.push_back(q.answer());
        distinct.insert(q.answer());
    }
    EXPECT_GT(distinct.size(), 60u) << "a child guessing a number should face many answers";
}

}  // namespace
}  // namespace tw::test

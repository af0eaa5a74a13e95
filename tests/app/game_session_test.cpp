// A run of the game as a session: driven one frame at a time by a front end that cannot
// block (as a browser's animation frame calls the game), it plays exactly as the blocking
// loop does; it ends at its stop conditions or when stopped, and tells each scene load once.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/front_end.h"
#include "app/game_app.h"
#include "app/game_session.h"
#include "app/options.h"
#include "engine/core/runtime.h"
#include "game/scenes/game_scenes.h"
#include "tests/support/temp_folder.h"

namespace tw::test {
namespace {

// A front end called from outside once per frame: it counts what the session asks of it and
// never waits.
class FrameByFrameFrontEnd final : public FrontEnd {
public:
    const char* name() const override { return "frame by frame"; }
    void install(Runtime& runtime) override { headless_.install(runtime); }
    bool pumpEvents(Runtime&) override {
        ++pumped;
        return open;
    }
    float frameSeconds() override { return 0.02f; }
    void present(Runtime&) override { ++presented; }
    bool unattended() const override { return true; }

    int pumped = 0, presented = 0;
    bool open = true;

private:
    HeadlessFrontEnd headless_;
};

AppOptions headless(const TempFolder& folder, int level, double seconds) {
    AppOptions o;
    o.headless = true;
    o.offline = true;
    o.trace = true;
    o.level = level;
    o.seed = 3;
    o.maxSeconds = seconds;
    o.dataDir = folder.path();
    return o;
}

TEST(GameSessionTest, AFrontEndThatCannotBlockDrivesItOneFrameAtATime) {
    // The blocking loop's run of level 2 for twenty seconds...
    std::ostringstream blocking;
    {
        TempFolder folder;
        HeadlessFrontEnd frontEnd;
        runGame(headless(folder, 2, 20.0), frontEnd, blocking);
    }
    // ...and the same run called a frame at a time from outside.
    TempFolder folder;
    std::ostringstream called;
    auto owned = std::make_unique<FrameByFrameFrontEnd>();
    FrameByFrameFrontEnd& frontEnd = *owned;
    GameSession session(headless(folder, 2, 20.0), std::move(owned), called);
    EXPECT_EQ(session.runtime().time().frameCount(), 0) << "nothing runs before the first call";
    for (int call = 1; call <= 50; ++call) {
        ASSERT_TRUE(session.step());
        EXPECT_EQ(session.runtime().time().frameCount(), call) << "one frame a call";
    }
    EXPECT_EQ(frontEnd.pumped, 50);
    EXPECT_EQ(frontEnd.presented, 50);
    EXPECT_EQ(session.scenes().index(), scenes::kMissionScene);
    EXPECT_TRUE(session.mission().inMission);
    EXPECT_EQ(session.mission().level, 2);

    int calls = 50;
    while (session.step())
        ++calls;
    EXPECT_FALSE(session.running());
    EXPECT_FALSE(session.step()) << "a finished session runs no more frames";
    EXPECT_EQ(session.summary().frames, calls + 1);
    EXPECT_FALSE(session.summary().quit);
    EXPECT_EQ(called.str(), blocking.str());
    EXPECT_NE(called.str().find("time limit reached"), std::string::npos) << called.str();
}

TEST(GameSessionTest, StoppingOrClosingTheFrontEndEndsTheRunAsQuitting) {
    for (bool closeTheFrontEnd : {false, true}) {
        SCOPED_TRACE(closeTheFrontEnd ? "the front end closed" : "stopped");
        TempFolder folder;
        std::ostringstream out;
        auto owned = std::make_unique<FrameByFrameFrontEnd>();
        FrameByFrameFrontEnd& frontEnd = *owned;
        GameSession session(headless(folder, 0, 600.0), std::move(owned), out);
        for (int i = 0; i < 10; ++i)
            ASSERT_TRUE(session.step());
        if (closeTheFrontEnd) {
            frontEnd.open = false;
            EXPECT_FALSE(session.step());
        } else {
            session.stop();
        }
        EXPECT_FALSE(session.running());
        EXPECT_TRUE(session.summary().quit);
        EXPECT_EQ(session.summary().frames, 10);
        EXPECT_EQ(session.runtime().time().frameCount(), 10);
        EXPECT_NE(out.str().find("] quit\n"), std::string::npos) << out.str();
        EXPECT_NE(out.str().find("summary: 0 levels won"), std::string::npos) << out.str();
    }
}

TEST(GameSessionTest, TheSceneWatchTellsEachLoadOnceAReloadIncluded) {
    TempFolder folder;
    std::ostringstream out;
    std::vector<int> loaded;
    SessionHooks hooks;
    hooks.afterFrame = [&loaded](GameSession& s) {
        if (s.scenes().loaded()) loaded.push_back(s.scenes().index());
        return true;
    };
    GameSession session(headless(folder, 0, 600.0), std::make_unique<HeadlessFrontEnd>(), out,
                        std::move(hooks));
    for (int i = 0; i < 5; ++i)
        session.step();
    session.runtime().loadScene(scenes::kMissionScene);
    for (int i = 0; i < 5; ++i)
        session.step();
    session.runtime().loadScene(scenes::kMissionScene);  // the mission again, as "Again" does
    for (int i = 0; i < 5; ++i)
        session.step();
    EXPECT_EQ(loaded, (std::vector<int>{scenes::kMainMenuScene, scenes::kMissionScene,
                                        scenes::kMissionScene}));
    EXPECT_EQ(session.scenes().loads(), 3);
    EXPECT_EQ(session.scenes().previous(), scenes::kMissionScene);
    EXPECT_EQ(session.trace().count("scene loaded"), 3);
}

}  // namespace
}  // namespace tw::test

// What lies on top while a popup shows, and what the back key and the pause close first: a
// menu's popups cover the run-wide more-games button and panel and take the presses there;
// the back key shuts the panel on top before it asks to quit; a pause before play began
// resumes to the story, not to the controls under it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

#include "engine/ui/button.h"
#include "engine/ui/ui_snapshot.h"
#include "engine/ui/ui_system.h"
#include "game/menus/menu_handler.h"
#include "game/services/icon_ad.h"
#include "game/services/server_icon_ad.h"

#include "scenes_fixture.h"

namespace tw::test {
namespace {

class PopupsTest : public ScenesTest {
protected:
    // The main menu with consent given, on its main panel.
    void mainMenuWithConsent() {
        load(scenes::kMainMenuScene);
        press("acceptBtn");
        ASSERT_TRUE(shown("PlayBtn"));
    }
    // The object a finger at the centre of the named one would press, or null.
    GameObject* onTopOf(const char* name) {
        const GameObject* g = runtime_.find(name);
        if (!g) return nullptr;
        const std::optional<ui::Rect> r = ui::screenRect(*g);
        if (!r) return nullptr;
        return runtime_.system<ui::UiSystem>().hitTest(r->center());
    }
    bool moreGamesOnTop() {
        GameObject* top = onTopOf("moreGamesBtn");
        return top && top == runtime_.find("moreGamesBtn");
    }
    // Opens the more-games panel by its button, with one entry in the feed (the test has no
    // feed server; the fetch would have put it there).
    void openMoreGames() {
        ServerIconAD* feed = ServerIconAD::serverAdInstance.get();
        ASSERT_TRUE(feed);
        if (feed->fetchedAds.empty()) feed->fetchedAds.push_back(std::make_shared<IconAd>());
        press("moreGamesBtn");
        ASSERT_TRUE(shown("AdsPanel"));
    }
    // The back key pressed for one frame and let go in the next.
    void pressBack() {
        auto& script = runtime_.system<InputSystem>().scripted();
        script.at(nextFrame()).keyDown(Key::Escape);
        script.at(nextFrame() + 1).keyUp(Key::Escape);
        frames(3);
    }
};

class PopupCoverTest;

struct CoverCase {
    const char* name;
    int scene;
    bool consentGiven;                          // in the store before the scene starts
    std::function<void(PopupCoverTest&)> open;  // brings the popup up from the scene's start
    const char* popup;
};

void PrintTo(const CoverCase& c, std::ostream* out) {
    *out << c.name;
}

class PopupCoverTest : public PopupsTest, public ::testing::WithParamInterface<CoverCase> {
public:
    using PopupsTest::mainMenuWithConsent;
    using PopupsTest::openMoreGames;
    using ScenesTest::load;
    using ScenesTest::press;
};

TEST_P(PopupCoverTest, ThePopupCoversTheMoreGamesButtonAndTakesItsPresses) {
    const CoverCase& c = GetParam();
    if (c.consentGiven) store().setInt(keys::kPrivacy, 2);
    load(c.scene);
    if (!shown(c.popup)) {
        // Nothing in the way yet: the button is there to press.
        EXPECT_TRUE(moreGamesOnTop());
        c.open(*this);
    }
    ASSERT_TRUE(shown(c.popup));
    ASSERT_TRUE(shown("moreGamesBtn"));
    EXPECT_FALSE(moreGamesOnTop()) << "the more-games button shows through " << c.popup;
    // A press there reaches the popup, not the button.
    ServerIconAD* feed = ServerIconAD::serverAdInstance.get();
    ASSERT_TRUE(feed);
    feed->fetchedAds.push_back(std::make_shared<IconAd>());
    press("moreGamesBtn");
    EXPECT_FALSE(shown("AdsPanel"));
}

// Whatever decorates the menu behind a popup (the backdrop's gulls, clouds and waves), each of
// the popup's words lies on an opaque card drawn after it.
TEST_P(PopupCoverTest, ThePopupsWordsLieOnAnOpaqueCardOverEveryDecoration) {
    const CoverCase& c = GetParam();
    if (c.consentGiven) store().setInt(keys::kPrivacy, 2);
    load(c.scene);
    if (!shown(c.popup)) c.open(*this);
    ASSERT_TRUE(shown(c.popup));
    const GameObject* popup = runtime_.find(c.popup);
    const GameObject* backdrop = runtime_.find("menuBackdrop");
    ASSERT_TRUE(popup && backdrop);
    const ui::UiSnapshot shot = ui::snapshot(runtime_);
    const auto under = [](const ui::UiElement& e, const GameObject& root) {
        const GameObject* g = e.object.get();
        return g && g->transform().isChildOf(root.transform());
    };
    std::size_t lastDecoration = 0;
    for (std::size_t i = 0; i < shot.elements.size(); ++i)
        if (under(shot.elements[i], *backdrop)) lastDecoration = i;
    int words = 0;
    for (std::size_t i = 0; i < shot.elements.size(); ++i) {
        const ui::UiElement& text = shot.elements[i];
        if (text.kind != ui::UiElement::Kind::Text || text.text.empty() || !under(text, *popup))
            continue;
        ++words;
        bool onCard = false;
        for (std::size_t j = lastDecoration + 1; j < i && !onCard; ++j) {
            const ui::UiElement& e = shot.elements[j];
            onCard = e.kind == ui::UiElement::Kind::Image && e.opacity >= 0.999f &&
                     e.screenRect.contains(text.screenRect.center()) &&
                     e.screenRect.contains(text.screenRect.min() +
                                           Vec2(text.screenRect.width * 0.15f, 0)) &&
                     e.screenRect.contains(text.screenRect.max() -
                                           Vec2(text.screenRect.width * 0.15f, 0));
        }
        EXPECT_TRUE(onCard) << "\"" << text.text << "\" of " << c.popup
                            << " shows the decorations behind it";
    }
    EXPECT_GT(words, 0);
}

const CoverCase kCoverCases[] = {
    {"ConsentOnAFreshStart", scenes::kMainMenuScene, false, [](PopupCoverTest&) {}, "privacyBox"},
    {"ConsentAskedAgain", scenes::kMainMenuScene, true,
     [](PopupCoverTest& t) { t.press("PrivacyBtn"); }, "privacyBox"},
    {"QuitPopup", scenes::kMainMenuScene, true, [](PopupCoverTest& t) { t.press("ExitBtn"); },
     "exitBox"},
    {"SoundPanel", scenes::kMainMenuScene, true, [](PopupCoverTest& t) { t.press("SoundBtn"); },
     "soundBox"},
    {"LoadingAfterPlay", scenes::kMainMenuScene, true,
     [](PopupCoverTest& t) { t.press("PlayBtn"); }, "loading"},
    {"LevelSelectionConsent", scenes::kLevelSelectScene, false,
     [](PopupCoverTest& t) { t.press("PrivacyBtn"); }, "privacyBox"},
};

INSTANTIATE_TEST_SUITE_P(MenuPopups, PopupCoverTest, ::testing::ValuesIn(kCoverCases),
                         [](const ::testing::TestParamInfo<CoverCase>& p) {
                             return std::string(p.param.name);
                         });

TEST_F(PopupsTest, TheQuitPopupShowsOverAnOpenMoreGamesPanel) {
    mainMenuWithConsent();
    openMoreGames();
    // The panel hides the button; the quit popup (here by its operation, as the back key
    // held over a panel it cannot close would) lies over the panel.
    runtime_.findObjectOfType<menuHandler>()->showExitPopUp();
    frames(1);
    GameObject* top = onTopOf("YesBtn");
    EXPECT_TRUE(top && top == runtime_.find("YesBtn"));
}

TEST_F(PopupsTest, TheBackKeyClosesThePanelOnTopBeforeAskingToQuit) {
    mainMenuWithConsent();
    press("SoundBtn");
    ASSERT_TRUE(shown("soundBox"));
    pressBack();
    EXPECT_FALSE(shown("soundBox"));
    EXPECT_FALSE(shown("exitBox"));
    EXPECT_TRUE(shown("PlayBtn"));

    openMoreGames();
    pressBack();
    EXPECT_FALSE(shown("AdsPanel"));
    EXPECT_TRUE(shown("moreGamesBtn"));
    EXPECT_FALSE(shown("exitBox"));

    // With nothing over the main panel, back asks to quit.
    pressBack();
    EXPECT_TRUE(shown("exitBox"));
    EXPECT_FALSE(shown("PlayBtn"));
}

TEST_F(PopupsTest, TheBackKeyHeldClosesOnePanelAndThenWaitsToBeLetGo) {
    mainMenuWithConsent();
    press("SoundBtn");
    auto& script = runtime_.system<InputSystem>().scripted();
    script.at(nextFrame()).keyDown(Key::Escape);
    frames(10);
    EXPECT_FALSE(shown("soundBox"));
    EXPECT_FALSE(shown("exitBox")) << "one press of the back key did two things";
    script.at(nextFrame()).keyUp(Key::Escape);
    frames(2);
    pressBack();
    EXPECT_TRUE(shown("exitBox"));
}

// The P key presses the mode's pause button as a finger would (window_front_end.cpp); it
// reaches the button over the story too, where no finger can.
void pressAsPKey(Runtime& runtime, const char* name) {
    GameObject* g = runtime.find(name);
    ASSERT_TRUE(g) << "no " << name;
    g->getComponent<ui::Button>()->onClick.invoke();
}

struct BeforePlay {
    int level;
    const char* showing;      // what is on screen before play begins
    const char* pauseButton;  // the mode's pause button, which the P key presses
};

TEST_F(PopupsTest, PausedBeforePlayBeganResumesToWhatShowedWithTheControlsHidden) {
    const BeforePlay cases[] = {
        {1, "SkipBtn", "pauseBtn"},  // the opening animation
        {2, "Story", "boatPauseBtn"},
        {3, "Story", "gunPauseBtn"},
        {7, "Story", "pauseBtn"},
    };
    for (const BeforePlay& c : cases) {
        SCOPED_TRACE(c.level);
        startMission(c.level);
        ASSERT_TRUE(shown(c.showing));
        pressAsPKey(runtime_, c.pauseButton);
        frames(1);
        ASSERT_TRUE(shown("pausePopup"));
        press("ResumeBtn");
        EXPECT_FALSE(shown("pausePopup"));
        EXPECT_TRUE(shown(c.showing));
        EXPECT_FALSE(shown("miniMap"));
        EXPECT_NE(onTopOf(c.pauseButton), runtime_.find(c.pauseButton))
            << "the controls show under " << c.showing;
        // Past the animation and the story, play begins with the controls.
        beginPlay();
        EXPECT_FALSE(shown("Story"));
        EXPECT_TRUE(shown("miniMap"));
        GameObject* top = onTopOf(c.pauseButton);
        EXPECT_TRUE(top && top == runtime_.find(c.pauseButton));
    }
}

}  // namespace
}  // namespace tw::test

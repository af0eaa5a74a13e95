// The game's real screens in the window, driven by SDL events as a player's clicks and keys
// arrive, with checks on the pixels that prove each screen is drawn: the consent popup's
// panel and its letters, the level pages, the weapon selection, each control mode in play
// with its controls in their corners and the sea below the horizon, the pause popup, and the
// win popup of a mission the autopilot has won.
#include <SDL.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "app/window_front_end.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/platform/screen.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_snapshot.h"
#include "game/services/grown_up_gate.h"
#include "game/services/interstitial_panel.h"
#include "game/services/mob_ads_network.h"
#include "kits/ads/ads_sdk.h"

namespace tw::test {
namespace {

struct Rgb {
    int r = 0, g = 0, b = 0;
    int brightness() const { return (r + g + b) / 3; }
};

// One thing a player does, or a look at the screen, at a simulated time (with `when`, at the
// first frame from then on where it holds).
struct Step {
    double at = 0.0;  // seconds since the run began
    std::function<void(Runtime&, WindowFrontEnd&)> act;
    std::function<bool(Runtime&)> when = nullptr;
};

class WindowScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display: run under xvfb-run";
        data_ = std::filesystem::temp_directory_path() /
                ("tidewatch-screens-" + std::to_string(::getpid()));
        std::filesystem::remove_all(data_);
        std::filesystem::create_directories(data_);
        options_.dataDir = data_;
        options_.offline = true;
        options_.autopilot = false;
    }
    void TearDown() override { std::filesystem::remove_all(data_); }

    // Runs the game in the window until the last step has run. Long frames keep the test
    // quick: physics still runs its fixed steps, ten a frame at the default.
    void play(std::vector<Step> steps, float frameSeconds = 0.2f) {
        auto front = WindowFrontEnd::open(options_);
        ASSERT_TRUE(front) << "no window";
        front->useFixedFrames(frameSeconds);
        if (const char* size = std::getenv("TW_TRY_SIZE")) {
            front->beforeEvents = [size, done = false](Runtime&, WindowFrontEnd& f) mutable {
                if (done) return;
                done = true;
                int w = 0, h = 0;
                std::sscanf(size, "%dx%d", &w, &h);
                SDL_SetWindowSize(f.desktop().window().handle(), w, h);
                SDL_Delay(100);
            };
        }
        std::size_t next = 0;
        front->afterDraw = [&](Runtime& runtime, WindowFrontEnd& f) {
            // The release of a click goes out a frame after its press, as a hand does.
            if (pendingUp_) {
                SDL_PushEvent(&*pendingUp_);
                pendingUp_.reset();
            }
            while (next < steps.size() && runtime.time().realtimeExact() >= steps[next].at &&
                   (!steps[next].when || steps[next].when(runtime))) {
                pixels_ = f.desktop().pixels();
                width_ = f.desktop().window().width();
                height_ = f.desktop().window().height();
                steps[next++].act(runtime, f);
            }
            if (next == steps.size()) runtime.quit();
            if (const char* dir = std::getenv("TW_SHOT_DIR")) {
                const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
                std::string file = std::string(info->name()) + "-" + std::to_string(next) + ".png";
                std::replace(file.begin(), file.end(), '/', '-');
                if (next > shotsSaved_) {
                    f.desktop().saveScreenshot(std::filesystem::path(dir) / file);
                    shotsSaved_ = next;
                }
            }
        };
        std::ostringstream trace;
        options_.trace = true;
        options_.maxSeconds = steps.empty() ? 1.0 : steps.back().at + 5.0;
        runGame(options_, *front, trace);
        trace_ = trace.str();
        EXPECT_EQ(next, steps.size()) << "the run ended before every step:\n" << trace_;
    }

    // The pixel at screen point (x, y), y from the bottom, of the frame the step looks at.
    Rgb at(float x, float y) const {
        const int px = std::clamp(static_cast<int>(x), 0, width_ - 1);
        const int py = std::clamp(height_ - 1 - static_cast<int>(y), 0, height_ - 1);
        const std::size_t i = (static_cast<std::size_t>(py) * width_ + px) * 4;
        return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
    }
    // Pixels in the rectangle that differ clearly from the colour just inside its left edge
    // (the corners are rounded): ink.
    int inkIn(const ui::Rect& r) const {
        const int background = at(r.x + 4, r.center().y).brightness();
        int n = 0;
        for (float y = r.y; y < r.y + r.height; y += 2) {
            for (float x = r.x; x < r.x + r.width; x += 2) {
                n += std::abs(at(x, y).brightness() - background) > 60;
            }
        }
        return n;
    }
    std::optional<ui::Rect> rectOf(Runtime& runtime, const char* name) {
        const GameObject* g = runtime.find(name);
        return g ? ui::screenRect(*g) : std::nullopt;
    }
    // A left click at the centre of the named object, as SDL delivers it (y from the top).
    void click(Runtime& runtime, const char* name) {
        const auto rect = rectOf(runtime, name);
        ASSERT_TRUE(rect) << name << " is not on screen";
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = SDL_PRESSED;
        e.button.x = static_cast<int>(rect->center().x);
        e.button.y = height_ - static_cast<int>(rect->center().y);
        SDL_PushEvent(&e);
        e.type = SDL_MOUSEBUTTONUP;
        e.button.state = SDL_RELEASED;
        pendingUp_ = e;
    }
    static void key(SDL_Scancode code, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.scancode = code;
        SDL_PushEvent(&e);
    }

    AppOptions options_;
    std::filesystem::path data_;
    std::vector<std::uint8_t> pixels_;
    int width_ = 0;
    int height_ = 0;
    std::string trace_;
    std::optional<SDL_Event> pendingUp_;
    std::size_t shotsSaved_ = 0;
};

TEST_F(WindowScreensTest, MainMenuConsentThenLevelPagesThenWeaponSelection) {
    play({
        {0.5,
         [&](Runtime& r, WindowFrontEnd&) {
             const auto box = rectOf(r, "privacyBox");
             ASSERT_TRUE(box) << "the consent popup shows first";
             const auto accept = rectOf(r, "acceptBtn");
             ASSERT_TRUE(accept);
             EXPECT_GE(accept->height, 64.0f) << "a button a child's finger can hit";
             EXPECT_GT(inkIn(*accept), 40) << "the button's caption";
             const Rgb button = at(accept->x + 6, accept->center().y);
             EXPECT_GT(button.b, button.r + 40) << "the button's colour where it belongs";
             click(r, "acceptBtn");
         }},
        {1.5,
         [&](Runtime& r, WindowFrontEnd&) {
             EXPECT_FALSE(rectOf(r, "privacyBox")) << "accepted: the popup is gone";
             ASSERT_TRUE(rectOf(r, "PlayBtn"));
             click(r, "PlayBtn");
         }},
        {4.0,
         [&](Runtime& r, WindowFrontEnd&) {
             ASSERT_EQ(r.activeSceneIndex(), 1) << trace_;
             const auto second = rectOf(r, "level2Btn");
             ASSERT_TRUE(second) << "page one of the levels";
             EXPECT_GT(inkIn(*second), 8) << "its number";
             EXPECT_FALSE(rectOf(r, "level5Btn")) << "page two waits";
             click(r, "rightBtn");
         }},
        {5.0,
         [&](Runtime& r, WindowFrontEnd&) {
             ASSERT_TRUE(rectOf(r, "level5Btn")) << "page two after the arrow";
             click(r, "level5Btn");
         }},
        {5.5, [&](Runtime& r, WindowFrontEnd&) { click(r, "PlayLevelBtn"); }},
        {9.0,
         [&](Runtime& r, WindowFrontEnd&) {
             ASSERT_EQ(r.activeSceneIndex(), 2) << trace_;
             const auto select = rectOf(r, "SelectBtn");
             ASSERT_TRUE(select);
             EXPECT_GT(inkIn(*select), 40);
         }},
    });
}

// The main menu's sound panel: two sliders with their names, each knob drawn at the full
// end of its track on a fresh store, tall enough for a finger.
TEST_F(WindowScreensTest, TheSoundPanelShowsItsSliders) {
    play({
        {0.5, [&](Runtime& r, WindowFrontEnd&) { click(r, "acceptBtn"); }},
        {1.0, [&](Runtime& r, WindowFrontEnd&) { click(r, "SoundBtn"); }},
        {1.6,
         [&](Runtime& r, WindowFrontEnd&) {
             ASSERT_TRUE(rectOf(r, "soundBox")) << "the Sound button opens the panel";
             for (const char* name : {"musicSlider", "effectsSlider"}) {
                 const auto track = rectOf(r, name);
                 const auto knob = rectOf(r, (std::string(name) + "Knob").c_str());
                 ASSERT_TRUE(track && knob) << name;
                 EXPECT_GE(track->height, 64.0f);
                 EXPECT_NEAR(knob->x + knob->width, track->x + track->width, 1.0f) << "full";
                 const Rgb face = at(knob->center().x, knob->center().y);
                 EXPECT_GT(face.r, 180) << name << "'s yellow knob";
                 EXPECT_LT(face.b, 110);
                 // The filled bar, green, half-way along.
                 const Rgb bar = at(track->center().x, track->center().y);
                 EXPECT_GT(bar.g, bar.r + 60) << name << "'s bar";
             }
             for (const char* name : {"musicLabel", "effectsLabel"}) {
                 const auto label = rectOf(r, name);
                 ASSERT_TRUE(label);
                 EXPECT_GT(inkIn(*label), 40) << name;
             }
         }},
    });
}

// Level 7, the quickest to win, played by the autopilot: the win popup's card is drawn in the
// middle of the screen over the dimmed game, with its gold stars, its title's letters and the
// buttons' captions.
TEST_F(WindowScreensTest, AWonMissionShowsTheWinPopup) {
    options_.level = 7;
    options_.autopilot = true;
    const auto winShown = [](Runtime& r) { return r.find("winPopup") != nullptr; };
    play(
        {
            // Won at about 13.5 s (seven on the harbour), the popup 4 s later; the run ends 5 s
            // after the step's time.
            {18.0,
             [&](Runtime& r, WindowFrontEnd&) {
                 const auto card = rectOf(r, "winPopupCard");
                 ASSERT_TRUE(card);
                 EXPECT_NEAR(card->center().x, 640.0f, 2.0f);
                 EXPECT_NEAR(card->center().y, 410.0f, 2.0f);
                 // The card's deep blue just inside its edge, and the dimmed game outside it.
                 const Rgb inside = at(card->x + 12, card->center().y);
                 EXPECT_GT(inside.b, inside.r + 40) << "the card is drawn";
                 EXPECT_LT(inside.brightness(), 110);
                 const Rgb outside = at(card->x - 40, card->center().y);
                 EXPECT_GT(std::abs(outside.b - inside.b) + std::abs(outside.r - inside.r), 30)
                     << "and ends at its edge";
                 const auto title = rectOf(r, "winPopupTitle");
                 ASSERT_TRUE(title);
                 EXPECT_GT(inkIn(*title), 150) << "\"Mission complete!\"";
                 const Rgb letter = [&] {
                     Rgb brightest;
                     for (float x = title->x; x < title->x + title->width; x += 2)
                         if (const Rgb p = at(x, title->center().y);
                             p.brightness() > brightest.brightness())
                             brightest = p;
                     return brightest;
                 }();
                 EXPECT_GT(letter.r, letter.b + 60) << "gold letters";
                 const auto star = rectOf(r, "winPopupStar2");
                 ASSERT_TRUE(star);
                 const Rgb gold = at(star->center().x, star->center().y);
                 EXPECT_GT(gold.r, 180);
                 EXPECT_GT(gold.g, 120);
                 EXPECT_LT(gold.b, 110) << "a gold star";
                 for (const char* name : {"WinMenuBtn", "WinRestartBtn", "NextLevelBtn"}) {
                     const auto button = rectOf(r, name);
                     ASSERT_TRUE(button) << name;
                     EXPECT_TRUE(card->contains(button->center())) << name << " on the card";
                     EXPECT_GE(button->height, 64.0f);
                     EXPECT_GT(inkIn(*button), 40) << name << "'s caption";
                 }
                 const auto nextButton = rectOf(r, "NextLevelBtn");
                 const Rgb next = at(nextButton->x + 8, nextButton->center().y);
                 EXPECT_GT(next.g, next.b + 40) << "the way on is green";
             },
             winShown},
        },
        1.0f / 30.0f);
    EXPECT_NE(trace_.find("level won: level 7"), std::string::npos) << trace_;
}

// A picture asked for after the moment the run ends (level 8 is won well before a minute):
// the run's last frame is saved, with a line that says why it is not of that moment. The
// window's frame time covers the whole frame, its swap included.
TEST_F(WindowScreensTest, AScreenshotAskedForAfterTheRunEndsIsOfItsLastFrame) {
    options_.screenshot = data_ / "late.png";
    options_.screenshotAt = 60.0;
    options_.maxSeconds = 1.0;
    auto front = WindowFrontEnd::open(options_);
    ASSERT_TRUE(front) << "no window";
    std::ostringstream trace;
    runGame(options_, *front, trace);
    EXPECT_TRUE(front->screenshotWritten());
    EXPECT_GT(std::filesystem::file_size(options_.screenshot), 1000u);
    const std::string& note = front->screenshotNote();
    EXPECT_NE(note.find("the run ended at 1.0"), std::string::npos) << note;
    EXPECT_NE(note.find("(time limit reached), before --at 60"), std::string::npos) << note;
    const WindowFrontEnd::Stats& s = front->stats();
    EXPECT_NEAR(static_cast<double>(s.frames), 60.0, 1.0) << "a second of 60ths";
    EXPECT_GE(s.seconds, s.swapSeconds) << "the frame time holds the swap";
}

// Each control mode in play: its stick or drive buttons bottom left, fire (jump on the board)
// or gas bottom right, drawn; P pauses and shows the pause popup.
struct Mode {
    int level;
    const char* left;   // the control in the bottom-left corner
    const char* right;  // and in the bottom-right one
    bool greenRight;    // the right control is green (drive), else red (fire)
};

void PrintTo(const Mode& m, std::ostream* os) {
    *os << "level " << m.level;
}

class ControlModeScreenTest : public WindowScreensTest,
                              public ::testing::WithParamInterface<Mode> {};

TEST_P(ControlModeScreenTest, InPlayWithItsControlsThenPaused) {
    const Mode m = GetParam();
    options_.level = m.level;
    play({
        {16.0,
         [&](Runtime& r, WindowFrontEnd&) {
             const auto left = rectOf(r, m.left);
             const auto right = rectOf(r, m.right);
             ASSERT_TRUE(left && right) << "the mode's controls show once play begins";
             EXPECT_LT(left->center().x, 640.0f);
             EXPECT_LT(left->center().y, 360.0f);
             EXPECT_GT(right->center().x, 640.0f);
             EXPECT_GE(right->height, 64.0f);
             const Rgb control = at(right->x + 8, right->center().y);
             if (m.greenRight) {
                 EXPECT_GT(control.g, control.r + 40) << "the green drive button is drawn";
             } else {
                 EXPECT_GT(control.r, control.b + 40) << "the red fire button is drawn";
             }
             key(SDL_SCANCODE_P, true);
             key(SDL_SCANCODE_P, false);
         }},
        {16.6,
         [&](Runtime& r, WindowFrontEnd&) {
             const auto resume = rectOf(r, "ResumeBtn");
             ASSERT_TRUE(resume) << "P shows the pause popup";
             EXPECT_GT(inkIn(*resume), 40) << "its caption";
             EXPECT_EQ(r.time().timeScale(), 0.0f);
         }},
    });
}

// While the story shows, the mode's controls are hidden: P, like a finger, cannot reach the
// pause button under the story panel.
// A full-screen advert in the window is a panel over everything, its close button comes after
// five seconds, and a click on it closes the advert; the grown-up gate over the menu takes the
// clicks of its keypad.
TEST_F(WindowScreensTest, TheFullScreenAdvertAndTheGrownUpGateInTheWindow) {
    options_.offline = false;  // the simulated advert network; no feed server
    options_.feedUrl = "http://127.0.0.1:9/feed";
    const double after = MobAdsNetwork::kQuietStartSeconds + 2.0;
    play(
        {
            {0.5,
             [&](Runtime& r, WindowFrontEnd&) {
                 // Someone at the window closes the advert; fixed frames alone would let the
                 // SDK close it by itself.
                 r.system<AdsSdk>().configure({});
                 click(r, "acceptBtn");
             }},
            {1.0, [&](Runtime& r, WindowFrontEnd&) { click(r, "PrivacyBtn"); }},
            {1.5, [&](Runtime& r, WindowFrontEnd&) { click(r, "visitSiteBtn"); }},
            {2.0,
             [&](Runtime& r, WindowFrontEnd&) {
                 ASSERT_TRUE(rectOf(r, "gatePanel")) << "Visit site asks a grown-up first";
                 const auto key = rectOf(r, "gateKey7");
                 ASSERT_TRUE(key);
                 EXPECT_GE(key->height, 64.0f) << "keys a grown-up's finger can hit";
                 EXPECT_GT(inkIn(*key), 20) << "its digit";
                 click(r, "gateKey7");
             }},
            {2.5,
             [&](Runtime& r, WindowFrontEnd&) {
                 ASSERT_NE(GrownUpGate::showing(), nullptr);
                 EXPECT_EQ(GrownUpGate::showing()->entry(), "7") << "a click types";
                 click(r, "gateClose");
             }},
            {3.0,
             [&](Runtime& r, WindowFrontEnd&) {
                 EXPECT_FALSE(rectOf(r, "gatePanel"));
                 click(r, "acceptBtn");  // the privacy popup is still open
             }},
            {after,
             [&](Runtime&, WindowFrontEnd&) {
                 ASSERT_NE(MobAdsNetwork::instance, nullptr);
                 ASSERT_TRUE(MobAdsNetwork::instance->initialized);
                 MobAdsNetwork::instance->ShowInterstitial();  // as a won mission asks
                 ASSERT_NE(InterstitialPanel::showing(), nullptr);
             }},
            {after + 2.0,
             [&](Runtime& r, WindowFrontEnd&) {
                 const auto advert = rectOf(r, "interstitialAdvert");
                 ASSERT_TRUE(advert) << "the advert is on screen";
                 EXPECT_GT(inkIn(*advert), 200) << "its words";
                 const Rgb corner = at(20, 20);
                 EXPECT_LT(corner.brightness(), 40) << "nothing of the game shows around it";
                 EXPECT_FALSE(rectOf(r, "interstitialClose")) << "no close button yet";
             }},
            {after + 5.4,
             [&](Runtime& r, WindowFrontEnd&) {
                 const auto close = rectOf(r, "interstitialClose");
                 ASSERT_TRUE(close) << "the close button after five seconds";
                 EXPECT_GT(inkIn(*close), 20);
                 click(r, "interstitialClose");
             }},
            {after + 6.0,
             [&](Runtime& r, WindowFrontEnd&) {
                 EXPECT_FALSE(rectOf(r, "interstitialAdvert")) << "closed by its button";
                 EXPECT_TRUE(rectOf(r, "PlayBtn")) << "the menu again";
             }},
        },
        0.2f);
}

TEST_F(WindowScreensTest, PDuringTheStoryPausesNothing) {
    options_.level = 2;
    play({
        {2.0,
         [&](Runtime&, WindowFrontEnd&) {
             key(SDL_SCANCODE_P, true);
             key(SDL_SCANCODE_P, false);
         }},
        {2.6,
         [&](Runtime& r, WindowFrontEnd&) {
             EXPECT_FALSE(rectOf(r, "ResumeBtn")) << "no pause popup over the story";
             EXPECT_GT(r.time().timeScale(), 0.0f);
         }},
    });
}

// --graphics reaches the window's renderer: at low the boat level draws no shadow pass, so
// each frame takes fewer draw calls than at high, and its sea has a quarter of the vertices.
TEST_F(WindowScreensTest, LowGraphicsDrawsNoShadowPassAndAPlainerSea) {
    options_.level = 2;
    int calls[2] = {0, 0};
    int seaVertices[2] = {0, 0};
    for (const GraphicsQuality quality : {GraphicsQuality::High, GraphicsQuality::Low}) {
        options_.graphics = quality;
        const auto i = static_cast<std::size_t>(quality);
        play({{12.0, [&, i](Runtime& r, WindowFrontEnd& f) {
                   EXPECT_EQ(r.system<RenderSystem>().graphics().shadows, i == 1);
                   calls[i] = f.desktop().lastFrame().drawCalls;
                   const GameObject* sea = r.find("wavySea");
                   const auto* drawn = sea ? sea->getComponent<MeshRenderer>() : nullptr;
                   ASSERT_TRUE(drawn && drawn->mesh());
                   seaVertices[i] = drawn->mesh()->vertexCount();
               }}});
    }
    EXPECT_GT(calls[1], 0);
    EXPECT_LT(calls[0] + 10, calls[1]) << "low " << calls[0] << ", high " << calls[1];
    EXPECT_GT(seaVertices[0], 0);
    EXPECT_LT(seaVertices[0] * 3, seaVertices[1])
        << "low " << seaVertices[0] << ", high " << seaVertices[1];
}

// The mission's interface on screens of other shapes: the window is resized from 16:9 to a
// phone's 19.5:9, a tablet's 4:3 and a large phone's 20:9 while play goes on. At each the
// picture fills the window to its corners, every element of the interface lies on screen, and
// the mode's controls stay in their corners.
struct Shape {
    const char* name;
    int width;
    int height;
};
constexpr Shape kShapes[] = {
    {"16:9", 1280, 720}, {"19.5:9", 1560, 720}, {"4:3", 1024, 768}, {"20:9", 2400, 1080}};

class ScreenShapeTest : public WindowScreensTest, public ::testing::WithParamInterface<Mode> {
protected:
    // Every drawn element of the interface, by name, that is not wholly on screen.
    static std::vector<std::string> offScreen(Runtime& runtime, int width, int height) {
        std::vector<std::string> out;
        for (const ui::UiElement& e : ui::snapshot(runtime).elements) {
            if (e.opacity <= 0.01f || (e.kind == ui::UiElement::Kind::Text && e.text.empty()))
                continue;
            const ui::Rect& r = e.screenRect;
            if (r.x < -0.5f || r.y < -0.5f || r.x + r.width > static_cast<float>(width) + 0.5f ||
                r.y + r.height > static_cast<float>(height) + 0.5f)
                out.push_back(e.name);
        }
        return out;
    }
    void lookAtShape(Runtime& r, const Shape& shape, const Mode& m) {
        ASSERT_EQ(width_, shape.width);
        ASSERT_EQ(height_, shape.height);
        const auto w = static_cast<float>(shape.width);
        const auto h = static_cast<float>(shape.height);
        // Drawn to every corner: the world or the interface, never the black of nothing drawn.
        for (const Vec2 p : {Vec2(2, 2), Vec2(w - 3, 2), Vec2(2, h - 3), Vec2(w - 3, h - 3)}) {
            const Rgb c = at(p.x, p.y);
            EXPECT_GT(c.r + c.g + c.b, 30) << "nothing drawn at " << p.x << "," << p.y;
        }
        EXPECT_EQ(offScreen(r, shape.width, shape.height), std::vector<std::string>{});
        const auto left = rectOf(r, m.left);
        const auto right = rectOf(r, m.right);
        ASSERT_TRUE(left && right);
        EXPECT_LT(left->center().x, w / 3) << m.left << " in the bottom-left corner";
        EXPECT_LT(left->center().y, h / 2);
        EXPECT_GT(right->center().x, 2 * w / 3) << m.right << " in the bottom-right corner";
        EXPECT_LT(right->center().y, h / 2);
        for (const char* pause : {"pauseBtn", "boatPauseBtn", "gunPauseBtn"}) {
            const auto button = rectOf(r, pause);
            if (!button) continue;
            EXPECT_GT(button->center().x, 2 * w / 3) << pause << " in the top-right corner";
            EXPECT_GT(button->center().y, h / 2);
        }
        if (const auto map = rectOf(r, "miniMap")) {
            EXPECT_LT(map->center().x, w / 3) << "the mini-map in the top-left corner";
            EXPECT_GT(map->center().y, h / 2);
        }
        const Rgb control = at(right->x + 8, right->center().y);
        if (m.greenRight) {
            EXPECT_GT(control.g, control.r + 40) << "the green drive button is drawn there";
        } else {
            EXPECT_GT(control.r, control.b + 40) << "the red fire button is drawn there";
        }
    }
};

TEST_P(ScreenShapeTest, EveryControlIsOnScreenAtEveryShapeAndAfterAResize) {
    const Mode m = GetParam();
    options_.level = m.level;
    std::vector<Step> steps;
    double at = 16.0;
    for (std::size_t i = 0; i < std::size(kShapes); ++i) {
        const Shape shape = kShapes[i];
        const bool last = i + 1 == std::size(kShapes);
        steps.push_back(
            {at,
             [this, shape, m, i, last](Runtime& r, WindowFrontEnd& f) {
                 SCOPED_TRACE(shape.name);
                 lookAtShape(r, shape, m);
                 if (!last) {
                     const Shape next = kShapes[i + 1];
                     SDL_SetWindowSize(f.desktop().window().handle(), next.width, next.height);
                 }
             },
             [shape](Runtime&) {
                 return screen::width() == shape.width && screen::height() == shape.height;
             }});
        at += 0.5;
    }
    play(steps);
}

INSTANTIATE_TEST_SUITE_P(Modes, ScreenShapeTest,
                         ::testing::Values(Mode{7, "joystick", "fireBtn", false},
                                           Mode{2, "steerLeftBtn", "gasBtn", true},
                                           Mode{3, "aimStick", "gunFireBtn", false},
                                           Mode{4, "joystick", "jumpBtn", false}),
                         [](const auto& test) {
                             return "level" + std::to_string(test.param.level);
                         });

INSTANTIATE_TEST_SUITE_P(Modes, ControlModeScreenTest,
                         ::testing::Values(Mode{4, "joystick", "jumpBtn", false},
                                           Mode{2, "steerLeftBtn", "gasBtn", true},
                                           Mode{3, "aimStick", "gunFireBtn", false}),
                         [](const auto& test) {
                             return "level" + std::to_string(test.param.level);
                         });

}  // namespace
}  // namespace tw::test

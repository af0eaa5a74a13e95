// The window through a run: presses that arrive as SDL events, a resize, a minimise, a lost
// context, the fallback font, and the shaders as OpenGL ES 3 compiles them.
#include <SDL.h>

#include "engine/render/gl/shader_sources.h"
#include "engine/ui/button.h"
#include "tests/engine/window/window_fixture.h"

namespace tw::test {
namespace {

class WindowLifeTest : public WindowTest {
protected:
    // A big orange button left of centre and a blue panel right of it.
    void buildInterface() {
        camera({0.0f, 3.0f, -10.0f}, Vec3(0.0f));
        GameObject& c = canvas();
        GameObject& b = element(c, "PlayBtn", {-300.0f, 0.0f}, {320.0f, 120.0f});
        b.addComponent<ui::Image>().color = Color{1.0f, 0.6f, 0.1f, 1.0f};
        b.addComponent<ui::Button>().onClick.addListener([this] { ++clicks_; });
        GameObject& p = element(c, "Panel", {300.0f, 0.0f}, {320.0f, 120.0f});
        p.addComponent<ui::Image>().color = Color{0.2f, 0.4f, 1.0f, 1.0f};
    }
    void pushMouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = SDL_GetWindowID(front_->window().handle());
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
    // A band across the canvas's whole width, along its top edge.
    void topBand() {
        GameObject& top = element(canvas(), "TopBand", Vec2(0.0f), Vec2(0.0f, 40.0f));
        auto& rect = *top.getComponent<ui::RectTransform>();
        rect.anchorMin = {0.0f, 1.0f};
        rect.anchorMax = {1.0f, 1.0f};
        rect.pivot = {0.5f, 1.0f};
        top.addComponent<ui::Image>().color = Color{1.0f, 0.1f, 0.6f, 1.0f};
    }
    // The band touches both top corners and the sky fills the far corners of the picture.
    void expectTopBandAndSkyReachTheEdges() {
        const Shot& s = shot();
        for (const Vec2 p : {Vec2(3, s.height - 3), Vec2(s.width - 3, s.height - 3)}) {
            const Rgb c = s.at(p);
            EXPECT_TRUE(c.r > 200 && c.g < 60) << "the top band at " << p.x << "," << p.y;
        }
        for (const Vec2 p : {Vec2(s.width - 3, s.height / 2), Vec2(s.width - 3, s.height - 120)}) {
            const Rgb sky = s.at(p);
            EXPECT_TRUE(isBlueish(sky)) << "the sky at " << p.x << "," << p.y << ": " << sky.r
                                        << "," << sky.g << "," << sky.b;
        }
    }
    int clicks_ = 0;
};

TEST_F(WindowLifeTest, AClickThroughSdlEventsPressesTheButtonAndShowsItPressed) {
    buildInterface();
    frames(1);
    // Taken before any press as the baseline for both the darker held look and the exact return to
    // normal after release.
    const Rgb normal = shot().at(340, 360);
    pushMouse(SDL_MOUSEBUTTONDOWN, 340, 360);
    frames(1);
    const Rgb pressed = shot().at(340, 360);
    EXPECT_LT(pressed.r + 30, normal.r) << "a held button draws darker";
    EXPECT_EQ(clicks_, 0) << "pressing alone does nothing";
    pushMouse(SDL_MOUSEBUTTONUP, 340, 360);
    frames(1);
    EXPECT_EQ(clicks_, 1);
    EXPECT_EQ(distance(shot().at(340, 360), normal), 0);
}

TEST_F(WindowLifeTest, AResizeScalesTheInterfaceToTheNewSize) {
    buildInterface();
    frames(1);
    SDL_SetWindowSize(front_->window().handle(), 960, 540);
    // The window system may deliver the new size late, so frames are pumped until it shows, giving
    // up after 20 tries of at least 10 ms each.
    for (int i = 0; i < 20 && screen::width() != 960; ++i) {
        SDL_Delay(10);
        frames(1);
    }
    frames(1);
    // Stops here if the resize never arrived: in a 1280-wide picture x = 705 lies left of the
    // panel, which spans 780 to 1100, so the colour checks would mislead.
    ASSERT_EQ(screen::width(), 960);
    ASSERT_EQ(shot().width, 960);
    // The panel's centre scales from (940, 360) to (705, 270).
    const Rgb panel = shot().at(705, 270);
    EXPECT_GT(panel.b, 200);
    EXPECT_LT(panel.r, 80);
}

// A window grown past the size it opened at (a desktop made full screen, a phone's wider
// screen) is drawn to its far edges, not in a corner of its first size.
TEST_F(WindowLifeTest, AWindowGrownWiderThanItOpenedIsDrawnToItsEdges) {
    SDL_DisplayMode mode;
    ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &mode), 0);
    if (mode.w < 1600 || mode.h < 760) GTEST_SKIP() << "the display is too small to grow into";
    camera({0.0f, 3.0f, -10.0f}, Vec3(0.0f));
    topBand();
    frames(1);
    SDL_SetWindowSize(front_->window().handle(), 1600, 760);
    for (int i = 0; i < 20 && screen::width() != 1600; ++i) {
        SDL_Delay(10);
        frames(1);
    }
    frames(2);
    ASSERT_EQ(screen::width(), 1600);
    ASSERT_EQ(shot().width, 1600);
    expectTopBandAndSkyReachTheEdges();
}

// Full screen on a display of another shape than the window's first size: the picture fills
// the display.
TEST_F(WindowLifeTest, AFullScreenWindowIsDrawnToTheDisplaysEdges) {
    front_.reset();
    FrontEndDef def;
    def.window.vsync = false;
    def.window.fullscreen = true;
    def.sound = false;
    def.browser = false;
    front_ = DesktopFrontEnd::open(*runtime_, def);
    ASSERT_TRUE(front_);
    SDL_DisplayMode mode;
    ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &mode), 0);
    camera({0.0f, 3.0f, -10.0f}, Vec3(0.0f));
    topBand();
    frames(3);
    ASSERT_EQ(screen::width(), mode.w);
    ASSERT_EQ(screen::height(), mode.h);
    ASSERT_EQ(shot().width, mode.w);
    expectTopBandAndSkyReachTheEdges();
}

// A window asked for larger than the display shrinks to fit it, keeping its shape, so none of
// the picture hangs off the display's edges.
TEST_F(WindowLifeTest, AWindowLargerThanTheDisplayShrinksToFitIt) {
    SDL_Rect usable;
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);
    front_.reset();
    FrontEndDef def;
    def.window.vsync = false;
    def.window.width = usable.w * 2;
    def.window.height = usable.w * 9 / 8;  // 16:9, twice as wide as the display
    def.sound = false;
    def.browser = false;
    front_ = DesktopFrontEnd::open(*runtime_, def);
    ASSERT_TRUE(front_);
    camera({0.0f, 3.0f, -10.0f}, Vec3(0.0f));
    topBand();
    frames(2);
    EXPECT_LE(screen::width(), usable.w);
    EXPECT_LE(screen::height(), usable.h);
    EXPECT_NEAR(static_cast<float>(screen::width()) / static_cast<float>(screen::height()),
                16.0f / 9.0f, 0.01f);
    expectTopBandAndSkyReachTheEdges();
}

TEST_F(WindowLifeTest, ALostContextIsReplacedAndDrawingGoesOn) {
    buildInterface();
    frames(1);
    const Rgb before = shot().at(940, 360);
    ASSERT_TRUE(front_->replaceContext());
    frames(2);
    EXPECT_EQ(distance(shot().at(940, 360), before), 0) << "drawn again from scratch";
    EXPECT_TRUE(front_->renderer().ready());
}

TEST_F(WindowLifeTest, AMinimisedWindowKeepsTheGameRunning) {
    buildInterface();
    SDL_MinimizeWindow(front_->window().handle());
    // Read after the minimise request and before any stepping, so the three frames minimised and
    // the two after restoring must add exactly five.
    const int frame = runtime_->time().frameCount();
    frames(3);
    SDL_RestoreWindow(front_->window().handle());
    frames(2);
    EXPECT_EQ(runtime_->time().frameCount(), frame + 5);
    EXPECT_GT(shot().at(940, 360).b, 200);
}

TEST_F(WindowLifeTest, TheFallbackFontDrawsWhenNoFontFileIsThere) {
    // The fixture's front end has to go first: assigning over it would open the second one on the
    // same runtime while the first was still alive.
    front_.reset();
    FrontEndDef def;
    def.window.vsync = false;
    def.sound = false;
    def.browser = false;
    def.font = gl::Font::fallback();
    front_ = DesktopFrontEnd::open(*runtime_, def);
    ASSERT_TRUE(front_);
    camera({0.0f, 3.0f, -10.0f}, Vec3(0.0f));
    GameObject& c = canvas();
    GameObject& panel = element(c, "Panel", Vec2(0.0f), {800.0f, 200.0f});
    panel.addComponent<ui::Image>().color = kColorWhite;
    GameObject& label = element(panel, "Label", Vec2(0.0f), {800.0f, 200.0f});
    auto& text = label.addComponent<ui::Text>();
    text.text = "LEVEL 1";
    text.fontSize = 80;
    text.alignment = ui::TextAnchor::MiddleCenter;
    text.color = kColorBlack;
    frames(1);
    // The sampled 600 × 120 area lies wholly inside the white panel, which spans 240 to 1040 by
    // 260 to 460. Against background 255, a pixel counts as ink when its brightness is below 195.
    EXPECT_GT(shot().inkIn(340, 300, 940, 420, 255), 3000);
}

// The same sources with the ES 3.0 header compile in an OpenGL ES 3 context, so a browser or
// phone build can take them as they are.
TEST(ShaderDialectTest, EveryProgramCompilesAsGles3) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display: run under xvfb-run";
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, 0);
    SDL_Window* window =
        SDL_CreateWindow("es", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    SDL_GLContext context = SDL_GL_CreateContext(window);
    ASSERT_NE(context, nullptr) << SDL_GetError();
    // GLEW is made for desktop GL: the few calls needed come straight from the driver.
    using CreateShader = GLuint (*)(GLenum);
    using ShaderSource = void (*)(GLuint, GLsizei, const GLchar* const*, const GLint*);
    using CompileShader = void (*)(GLuint);
    using GetShaderiv = void (*)(GLuint, GLenum, GLint*);
    using GetShaderInfoLog = void (*)(GLuint, GLsizei, GLsizei*, GLchar*);
    using DeleteShader = void (*)(GLuint);
    auto create = reinterpret_cast<CreateShader>(SDL_GL_GetProcAddress("glCreateShader"));
    auto source = reinterpret_cast<ShaderSource>(SDL_GL_GetProcAddress("glShaderSource"));
    auto compile = reinterpret_cast<CompileShader>(SDL_GL_GetProcAddress("glCompileShader"));
    auto status = reinterpret_cast<GetShaderiv>(SDL_GL_GetProcAddress("glGetShaderiv"));
    auto info = reinterpret_cast<GetShaderInfoLog>(SDL_GL_GetProcAddress("glGetShaderInfoLog"));
    auto remove = reinterpret_cast<DeleteShader>(SDL_GL_GetProcAddress("glDeleteShader"));
    int count = 0;
    const gl::ShaderPair* const* all = gl::allShaders(count);
    EXPECT_EQ(count, 6);  // mesh, shadow, sky, line, interface, particle
    for (int i = 0; i < count; ++i) {
        for (auto stage : {gl::ShaderStage::Vertex, gl::ShaderStage::Fragment}) {
            const std::string text = gl::shaderSource(
                stage == gl::ShaderStage::Vertex ? all[i]->vertex : all[i]->fragment, stage,
                gl::ShaderDialect::Es300);
            GLuint shader =
                create(stage == gl::ShaderStage::Vertex ? GL_VERTEX_SHADER : GL_FRAGMENT_SHADER);
            const char* p = text.c_str();
            source(shader, 1, &p, nullptr);
            compile(shader);
            GLint ok = 0;
            status(shader, GL_COMPILE_STATUS, &ok);
            char log[1024] = {};
            info(shader, sizeof log, nullptr, log);
            EXPECT_TRUE(ok) << all[i]->name
                            << (stage == gl::ShaderStage::Vertex ? " vertex: " : " fragment: ")
                            << log;
            remove(shader);
        }
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_GL_ResetAttributes();
}

}  // namespace
}  // namespace tw::test

// A lost GL context is noticed without a robust context too, and the game draws on in a new
// one: the signs come the way a driver or SDL gives them (a reset event in SDL's queue, an
// out-of-memory error from GL), through the window's real loop.
#include <SDL.h>

#include "engine/render/gl/gl.h"
#include "engine/ui/image.h"
#include "tests/engine/window/window_fixture.h"

namespace tw::test {
namespace {

class ContextLossTest : public WindowTest {
protected:
    // A blue panel right of centre and an orange ball in the world left of it.
    void buildScene() {
        cam_ = &camera({0.0f, 2.0f, -10.0f}, Vec3(0.0f));
        mesh("ball", Mesh::sphere(1.5f), {-3.0f, 2.0f, 0.0f}, Color{1.0f, 0.55f, 0.1f, 1.0f});
        GameObject& c = canvas();
        GameObject& p = element(c, "Panel", {300.0f, 0.0f}, {320.0f, 120.0f});
        p.addComponent<ui::Image>().color = Color{0.2f, 0.4f, 1.0f, 1.0f};
    }
    Rgb ball() const { return shot().at(Vec2(cam_->worldToScreenPoint({-3.0f, 2.0f, -1.4f}))); }
    Rgb panel() const { return shot().at(940, 360); }
    Camera* cam_ = nullptr;
};

// SDL tells of a reset render device or lost render targets with an event.
TEST_F(ContextLossTest, ARenderResetEventReplacesTheContextAndDrawingGoesOn) {
    buildScene();
    frames(2);
    const Rgb ballBefore = ball();
    const Rgb panelBefore = panel();
    ASSERT_GT(ballBefore.r, ballBefore.b + 80);
    for (Uint32 type : {Uint32(SDL_RENDER_DEVICE_RESET), Uint32(SDL_RENDER_TARGETS_RESET)}) {
        const int made = front_->window().contextsMade();
        SDL_Event e{};
        e.type = type;
        SDL_PushEvent(&e);
        frames(2);
        EXPECT_EQ(front_->window().contextsMade(), made + 1) << "a new context for " << type;
        EXPECT_TRUE(front_->renderer().ready());
        EXPECT_LE(distance(ball(), ballBefore), 6) << "the world drawn again";
        EXPECT_EQ(distance(panel(), panelBefore), 0) << "and the interface";
    }
}

// A GL error that is only a fault of a call leaves the context as it is; the window takes it.
TEST_F(ContextLossTest, AnOrdinaryGlErrorKeepsTheContext) {
    buildScene();
    frames(2);
    const int made = front_->window().contextsMade();
    glEnable(0x7fff);  // GL_INVALID_ENUM
    frames(2);
    EXPECT_EQ(front_->window().contextsMade(), made);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "taken and cleared";
}

// Without a robust context, a driver in trouble answers with GL_OUT_OF_MEMORY (or
// GL_CONTEXT_LOST).
TEST_F(ContextLossTest, AnOutOfMemoryErrorReplacesTheContext) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator stops the process at a huge allocation";
#else
    buildScene();
    frames(2);
    const Rgb ballBefore = ball();
    const int made = front_->window().contextsMade();
    // Far more memory than the machine has: Mesa answers GL_OUT_OF_MEMORY.
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(1) << 42, nullptr, GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    frames(2);
    EXPECT_EQ(front_->window().contextsMade(), made + 1);
    EXPECT_TRUE(front_->renderer().ready());
    EXPECT_LE(distance(ball(), ballBefore), 6) << "drawn again in the new context";
#endif
}

// Dropping every GL object of the renderer at once (as a lost context does) costs one frame:
// the next builds them again and draws the same picture.
TEST_F(ContextLossTest, TheRendererBuildsItsGlObjectsAgainAfterTheyAreDropped) {
    buildScene();
    frames(2);
    const Rgb ballBefore = ball();
    const Rgb panelBefore = panel();
    front_->renderer().contextLost();
    EXPECT_FALSE(front_->renderer().ready());
    frames(1);
    EXPECT_TRUE(front_->renderer().ready());
    EXPECT_LE(distance(ball(), ballBefore), 6);
    EXPECT_EQ(distance(panel(), panelBefore), 0);
}

}  // namespace
}  // namespace tw::test

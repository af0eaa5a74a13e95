// The sun's shadows: a figure standing on a deck darkens the deck beside it where the sun's
// light is blocked, at high graphics; at low there is no shadow pass and the deck is lit alike.
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller_builder.h"
#include "engine/anim/toy_figure.h"
#include "engine/render/render_system.h"
#include "engine/render/sky.h"
#include "tests/engine/window/window_fixture.h"

namespace tw::test {
namespace {

class ShadowDrawingTest : public WindowTest {
protected:
    // A wooden deck whose top is at y = 0, a sailor standing in its middle, the sun low in the
    // east (+x) so the shadow falls west, and a camera looking straight down on it all.
    void buildDeck() {
        cam_ = &camera({0.0f, 9.0f, 0.0f}, {90.0f, 0.0f, 0.0f});
        mesh("deck", Mesh::box({10.0f, 0.5f, 10.0f}), {0.0f, -0.25f, 0.0f},
             Color{0.72f, 0.55f, 0.36f, 1.0f});
        GameObjectDef d;
        d.name = "sailor";
        GameObject& root = scene().create(d);
        const Color blue{0.2f, 0.45f, 0.85f, 1.0f};
        ToyFigure::build(root, {.upperArms = blue})
            .wear({.name = "Torso",
                   .bone = HumanBodyBones::Chest,
                   .mesh = Mesh::box(),
                   .color = blue,
                   .position = {0.0f, -0.12f, 0.0f},
                   .scale = {0.6f, 0.72f, 0.38f}});
        AnimatorControllerBuilder b;
        b.addState({.name = "idle", .length = 1.0f, .loop = true});
        root.addComponent<Animator>(b.build());
        GameObjectDef sky;
        sky.name = "sky";
        scene().create(sky).addComponent<Sky>().light.sunDirection =
            glm::normalize(Vec3{1.0f, 1.0f, 0.0f});
    }
    // The deck's brightness at a point of its top, averaged over a few pixels.
    int deckAt(Vec3 at) const {
        const Vec3 p = cam_->worldToScreenPoint(at);
        int sum = 0;
        for (int y = -2; y <= 2; ++y) {
            for (int x = -2; x <= 2; ++x)
                sum += shot().at(static_cast<int>(p.x) + x, static_cast<int>(p.y) + y).brightness();
        }
        return sum / 25;
    }
    // West of the sailor, where the body's shadow lies (the body stands about 0.6 to 1.6 m
    // tall, so with the sun at 45 degrees its shadow reaches 0.6 to 1.6 m west), and as far
    // west but off to the north, where nothing blocks the sun and the sun's glint on the deck
    // is the same.
    static constexpr Vec3 kInShadow{-1.1f, 0.0f, 0.0f};
    static constexpr Vec3 kInSun{-1.1f, 0.0f, 2.5f};
    Camera* cam_ = nullptr;
};

TEST_F(ShadowDrawingTest, AtHighGraphicsTheSailorsShadowDarkensTheDeckBesideHim) {
    runtime_->system<RenderSystem>().setGraphics(graphicsSettings(GraphicsQuality::High));
    buildDeck();
    frames(3);
    const int shaded = deckAt(kInShadow);
    const int lit = deckAt(kInSun);
    EXPECT_LT(shaded + 30, lit) << "the deck in the sailor's shadow is darker than in the sun";
    // Far from the sailor both sides of the deck are lit alike: the shadow is his alone.
    EXPECT_NEAR(deckAt({-3.5f, 0.0f, 3.0f}), deckAt({-3.5f, 0.0f, -3.0f}), 4);
}

TEST_F(ShadowDrawingTest, AtLowGraphicsThereIsNoShadowPass) {
    runtime_->system<RenderSystem>().setGraphics(graphicsSettings(GraphicsQuality::High));
    buildDeck();
    frames(2);
    const int highCalls = front_->lastFrame().drawCalls;
    runtime_->system<RenderSystem>().setGraphics(graphicsSettings(GraphicsQuality::Low));
    frames(2);
    EXPECT_NEAR(deckAt(kInShadow), deckAt(kInSun), 4) << "no shadow at low graphics";
    EXPECT_LT(front_->lastFrame().drawCalls, highCalls) << "the shadow pass's calls are gone";
}

}  // namespace
}  // namespace tw::test

// The game's people in a real window: each figure is drawn in its look with its parts where
// its pose puts them, and many figures take no more draw calls than one.
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller_builder.h"
#include "game/characters/figure_look.h"
#include "tests/engine/window/window_fixture.h"

namespace tw::test {
namespace {

constexpr Color kEnemyRed{0.6f, 0.15f, 0.1f, 1.0f};
constexpr Color kFriendGreen{0.2f, 0.65f, 0.35f, 1.0f};

class FigureDrawingTest : public WindowTest {
protected:
    // A figure at `at` playing the one state `state` (a loop, or a one-shot held at its end).
    GameObject& figure(const std::string& name, Vec3 at, const FigureLook& look,
                       const char* state) {
        GameObjectDef d;
        d.name = name;
        d.localPosition = at;
        d.localEulerAngles = {0.0f, 180.0f, 0.0f};  // facing the camera
        GameObject& root = scene().create(d);
        buildFigure(root, look);
        AnimatorControllerBuilder b;
        b.addState({.name = state, .length = 1.0f, .loop = std::string(state) != "death"});
        root.addComponent<Animator>(b.build());
        return root;
    }
    void ground() {
        mesh("ground", Mesh::plane(60.0f, 1), Vec3(0.0f), Color{0.85f, 0.78f, 0.55f, 1.0f});
    }
    static FigureLook enemy() {
        return {.body = kEnemyRed,
                .legs = Color{0.22f, 0.2f, 0.2f, 1.0f},
                .headgearColor = Color{0.25f, 0.25f, 0.28f, 1.0f},
                .headgear = Headgear::Helmet,
                .squareBody = true,
                .carriesGun = true};
    }
    static FigureLook friendly() { return {.body = kFriendGreen}; }
};

TEST_F(FigureDrawingTest, FiguresStandWalkShootAndLieWhereTheirPosesPutThem) {
    Camera& cam = camera({0.0f, 1.6f, -7.0f}, {4.0f, 0.0f, 0.0f});
    ground();
    figure("shooter", {-1.6f, 0.0f, 0.0f}, enemy(), "shoot");
    figure("walker", {1.6f, 0.0f, 0.0f}, friendly(), "walk");
    figure("fallen", {0.0f, 0.0f, 2.5f}, enemy(), "death");
    frames(90);
    const Shot& s = shot();

    // Pixels of a kind in a box of `half` pixels around a point of the world.
    const auto count = [&](Vec3 at, int half, auto kind) {
        const Vec3 p = cam.worldToScreenPoint(at);
        int n = 0;
        for (int y = -half; y <= half; ++y) {
            for (int x = -half; x <= half; ++x)
                n += kind(s.at(static_cast<int>(p.x) + x, static_cast<int>(p.y) + y));
        }
        return n;
    };
    const auto red = [](Rgb c) { return c.r > c.g + 50 && c.r > c.b + 50; };
    const auto green = [](Rgb c) { return c.g > c.r + 40 && c.g > c.b + 20; };
    const auto skin = [](Rgb c) { return c.r > 150 && c.r > c.b + 40 && c.g > c.b + 20; };
    const auto dark = [](Rgb c) { return c.brightness() < 90; };
    // The shooter's red body at chest height, its dark helmet over its head, its hands up in
    // front of its chest.
    EXPECT_GT(count({-1.6f, 1.0f, 0.0f}, 12, red), 200);
    EXPECT_GT(count({-1.6f, 2.05f, 0.0f}, 10, dark), 150);
    EXPECT_GT(count({-1.6f, 1.25f, -0.5f}, 30, skin), 20) << "hands up holding the gun";
    // The friend's green body, and a face the colour of skin below its cap.
    EXPECT_GT(count({1.6f, 1.1f, 0.0f}, 12, green), 200);
    EXPECT_GT(count({1.6f, 1.75f, 0.0f}, 10, skin), 100);
    // The fallen figure lies: nothing of it stands where its chest would be, but its red
    // body is there on the ground.
    EXPECT_EQ(count({0.0f, 1.3f, 2.5f}, 10, red), 0);
    EXPECT_GT(count({0.0f, 0.25f, 2.3f}, 25, red), 40);

    // Three figures of a dozen parts each draw in a handful of instanced calls.
    EXPECT_LT(front_->lastFrame().drawCalls, 30);
}

}  // namespace
}  // namespace tw::test

/*
 * Checks which camera counts as the main one and how cameras convert between world points, screen
 * pixels and rays. Screen points have their origin at the bottom left, with y upwards and the
 * distance along the camera's forward in z. Known positions are compared with hand-computed
 * pixels, and other points are sent to the screen and back for several poses in both projections.
 * Cameras made in a loop are destroyed before the next is added.
 */
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include <limits>

#include "tests/engine/render/render_fixture.h"

namespace tw::test {
namespace {

class CameraTest : public RenderTest {};

// One sequence that changes one condition at a time, so each step depends on the state left by
// those before it.
TEST_F(CameraTest, MainIsTheEarliestEnabledCameraOnAnActiveObjectTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& untagged = addCamera({}, {}, "Untagged");
    EXPECT_EQ(Camera::main(), nullptr);

    Camera& first = addCamera();
    Camera& second = addCamera();
    EXPECT_EQ(Camera::main(), &first);

    first.gameObject().setActive(false);
    EXPECT_EQ(Camera::main(), &second) << "an inactive object's camera is skipped";
    second.setEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr) << "so is a disabled camera";

    // The first camera is inactive and the second disabled by now, so this one, the earliest made,
    // is the only one that qualifies once it is tagged.
    untagged.gameObject().setTag("MainCamera");
    EXPECT_EQ(Camera::main(), &untagged) << "the tag is read when asked";

    GameObject& rig = scene().create("rig");
    Camera& child = addCamera();
    // Active state is taken from the parents as well: the child's own object is never switched off
    // here, only the rig above it.
    child.transform().setParent(&rig.transform());
    untagged.gameObject().setTag("Untagged");
    EXPECT_EQ(Camera::main(), &child);
    rig.setActive(false);
    EXPECT_EQ(Camera::main(), nullptr) << "a camera under an inactive parent is inactive too";

    rig.setActive(true);
    destroy(child.gameObject());
    // Destruction takes effect when a frame is run, so the answer is asked for after one.
    frames(1);
    EXPECT_EQ(Camera::main(), nullptr);
}

// A camera placement that the tests below go through. The angles are Euler angles in degrees,
// where a positive x turns forward downwards, so {90, 0, 0} looks along -y.
struct Pose {
    const char* name;
    Vec3 position;
    Vec3 degrees;
    bool orthographic;
};

const Pose kPoses[] = {
    {"at the origin", {0, 0, 0}, {0, 0, 0}, false},
    {"turned and raised", {3, 12, -40}, {30, 45, 0}, false},
    {"looking straight down", {0, 50, 0}, {90, 0, 0}, false},
    {"rolled", {-5, 1, 2}, {10, 200, 35}, false},
    {"orthographic", {0, 0, -10}, {0, 0, 0}, true},
    {"orthographic, turned", {7, 3, 1}, {-20, 120, 10}, true},
};

// Holds for both projections: rays start on the near plane and not at the camera itself. For the
// pose at the origin, the start is {0, 0, nearClipPlane}.
TEST_F(CameraTest, TheRayThroughTheScreenCentreRunsAlongForwardFromTheNearPlane) {
    for (const Pose& p : kPoses) {
        SCOPED_TRACE(p.name);
        Camera& cam = addCamera(p.position, p.degrees);
        cam.orthographic = p.orthographic;
        const Ray ray = cam.screenPointToRay({640.0f, 360.0f});
        expectNear(ray.direction, cam.forward(), 1e-5f);
        expectNear(ray.origin, p.position + cam.forward() * cam.nearClipPlane, 1e-4f);
        destroy(cam.gameObject());
        frames(1);
    }
}

TEST_F(CameraTest, ThePixelsOfTheScreenFollowTheCamerasRightAndUp) {
    // Left-handed: looking along +z, +x shows on the right and +y at the top.
    Camera& cam = addCamera();
    const Vec3 right = cam.worldToScreenPoint({1, 0, 10});
    const Vec3 up = cam.worldToScreenPoint({0, 1, 10});
    EXPECT_GT(right.x, 640.0f);
    EXPECT_NEAR(right.y, 360.0f, 1e-3f);
    EXPECT_GT(up.y, 360.0f);
    EXPECT_NEAR(up.x, 640.0f, 1e-3f);
    // The z of a screen point is the distance in front of the camera in world units, not a depth
    // between 0 and 1.
    EXPECT_NEAR(right.z, 10.0f, 1e-4f);

    // The top right pixel corner: its ray has to lean right and up while still going forward.
    const Ray corner = cam.screenPointToRay({1280.0f, 720.0f});
    EXPECT_GT(corner.direction.x, 0.0f);
    EXPECT_GT(corner.direction.y, 0.0f);
    EXPECT_GT(corner.direction.z, 0.0f);
}

TEST_F(CameraTest, WorldPointsInFrontLandOnScreenAndComeBackFromTheScreen) {
    // Chosen to stay in view for every pose and both screens. In the orthographic poses the view
    // reaches 12 up and, at 4:3, 16 sideways, so {-10, 6} fits. In perspective {0.5, 0.5, 1} is
    // the tightest and needs a field of view of at least about 53 degrees.
    const Vec3 offsets[] = {{0, 0, 20}, {3, -2, 8}, {-10, 6, 45}, {0.5f, 0.5f, 1}};
    for (const Pose& p : kPoses) {
        for (int size : {0, 1}) {
            SCOPED_TRACE(std::string(p.name) + (size ? ", 4:3 screen" : ", 16:9 screen"));
            // The size is global and the last round leaves 800 x 600 behind; the fixture sets 1280
            // x 720 again when it goes.
            screen::setSize(size ? 800 : 1280, size ? 600 : 720);
            Camera& cam = addCamera(p.position, p.degrees);
            cam.orthographic = p.orthographic;
            cam.orthographicSize = 12.0f;
            for (Vec3 o : offsets) {
                // A point o.z in front of the camera, moved within the view.
                const Vec3 world =
                    p.position + cam.right() * o.x + cam.up() * o.y + cam.forward() * o.z;
                const Vec3 s = cam.worldToScreenPoint(world);
                EXPECT_GE(s.x, 0.0f);
                EXPECT_LE(s.x, static_cast<float>(screen::width()));
                EXPECT_GE(s.y, 0.0f);
                EXPECT_LE(s.y, static_cast<float>(screen::height()));
                EXPECT_NEAR(s.z, o.z, 1e-3f);
                // The depth in s.z is what makes the way back unique, since a pixel alone stands
                // for a whole ray.
                expectNear(cam.screenToWorldPoint(s), world, 2e-3f);
                // The ray through the pixel passes through the point.
                const Ray ray = cam.screenPointToRay(Vec2(s));
                // Projects the point onto the ray to get the nearest point on it. This gives the
                // distance along the ray only for a direction of length 1, so the check covers
                // that as well.
                const float along = glm::dot(world - ray.origin, ray.direction);
                expectNear(ray.point(along), world, 2e-3f);
            }
            destroy(cam.gameObject());
            frames(1);
        }
    }
}

// A size of 5 puts y = 5 at the top edge and y = -5 at the bottom. The width follows from the
// screen's shape: 5 * 1280 / 720 is about 8.89 to each side. The third point is 40 units away
// instead of 10 and still lands on the edge, as distance does not shrink anything here.
TEST_F(CameraTest, TheOrthographicSizeIsHalfTheScreenHeightInWorldUnits) {
    Camera& cam = addCamera({0, 0, -10});
    cam.orthographic = true;
    cam.orthographicSize = 5.0f;
    const float halfWidth = 5.0f * 1280.0f / 720.0f;
    expectNear(cam.worldToScreenPoint({0, 5, 0}), {640, 720, 10}, 1e-3f);
    expectNear(cam.worldToScreenPoint({0, -5, 0}), {640, 0, 10}, 1e-3f);
    expectNear(cam.worldToScreenPoint({halfWidth, 0, 30}), {1280, 360, 40}, 1e-2f);
    // The screen's bottom-left corner at the camera's own depth.
    expectNear(cam.screenToWorldPoint({0, 0, 0}), {-halfWidth, -5, -10}, 1e-4f);
}

TEST_F(CameraTest, TheFieldOfViewSpansTheScreenHeight) {
    Camera& cam = addCamera();
    // Half the angle is 45 degrees, whose tangent is 1: at depth 7 the top edge is at y = 7, and
    // at depth 3 the bottom edge is at y = -3.
    cam.fieldOfView = 90.0f;  // at depth d the view is 2d high
    expectNear(cam.worldToScreenPoint({0, 7, 7}), {640, 720, 7}, 1e-2f);
    expectNear(cam.screenToWorldPoint({640, 0, 3}), {0, -3, 3}, 1e-4f);
}

// OpenGL clip space runs from -1 at the near plane to 1 at the far plane, in both projections.
TEST_F(CameraTest, TheProjectionMapsTheClipPlanesToTheOpenGlDepthRange) {
    Camera& cam = addCamera({1, 2, 3}, {0, 90, 0});
    cam.nearClipPlane = 0.5f;
    cam.farClipPlane = 200.0f;
    for (bool ortho : {false, true}) {
        SCOPED_TRACE(ortho ? "orthographic" : "perspective");
        cam.orthographic = ortho;
        const Mat4 toClip = cam.projectionMatrix() * cam.viewMatrix();
        const auto depth = [&](float distance) {
            const Vec4 c = toClip * Vec4(Vec3{1, 2, 3} + cam.forward() * distance, 1.0f);
            // The division by w matters for perspective, where w grows with distance.
            return c.z / c.w;
        };
        EXPECT_NEAR(depth(0.5f), -1.0f, 1e-4f);
        EXPECT_NEAR(depth(200.0f), 1.0f, 1e-4f);
    }
    // The two matrices must be inverses of each other, so a point taken to the world and back is
    // unchanged.
    expectNear(Vec3(cam.viewMatrix() * cam.cameraToWorldMatrix() * Vec4(4, 5, 6, 1)), {4, 5, 6},
               1e-4f);
}

// These values would otherwise lead to a division by zero, an infinite tangent or an empty depth
// range. NaN needs care of its own: every ordering comparison with it is false, so a limit written
// as "if less than" lets it through.
TEST_F(CameraTest, SettingsThatWouldBreakTheProjectionStillGiveFiniteAnswers) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        float fov, size, nearZ, farZ;
        bool ortho;
    };
    const Case cases[] = {
        {"zero field of view", 0, 5, 0.3f, 100, false},
        {"field of view 180", 180, 5, 0.3f, 100, false},
        {"not a number", nan, nan, nan, nan, false},
        {"far before near", 60, 5, 10, 1, false},
        {"zero near plane", 60, 5, 0, 100, false},
        {"zero orthographic size", 60, 0, 0.3f, 100, true},
    };
    // One camera serves all cases, which works because each case sets all five fields again.
    Camera& cam = addCamera();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cam.fieldOfView = c.fov;
        cam.orthographicSize = c.size;
        cam.nearClipPlane = c.nearZ;
        cam.farClipPlane = c.farZ;
        cam.orthographic = c.ortho;
        const Vec3 s = cam.worldToScreenPoint({1, 1, 5});
        const Ray r = cam.screenPointToRay({10, 10});
        const Vec3 w = cam.screenToWorldPoint({10, 10, 5});
        for (float v : {s.x, s.y, s.z, r.origin.x, r.direction.y, w.x, w.y, w.z})
            EXPECT_TRUE(std::isfinite(v));
    }
}

}  // namespace
}  // namespace tw::test

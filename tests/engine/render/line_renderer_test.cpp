/*
 * Checks how a line keeps its points and turns them into world positions. Points are stored as
 * given, and the object's transform is applied only when world positions are asked for and the
 * line is not in world space. The count decides which indices exist, so it has to be set before
 * single points are.
 */
#include "engine/render/line_renderer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/render/render_fixture.h"

namespace tw::test {
namespace {

class LineRendererTest : public RenderTest {};

// Both cases use the same stored points and change only the flag. In local space {0, 0, 1} is
// scaled to {0, 0, 2}, turned to {2, 0, 0} and moved to {12, 0, 0}; {0, 1, 0} becomes {10, 2, 0}.
TEST_F(LineRendererTest, LocalPointsFollowTheObjectAndWorldPointsStayPut) {
    GameObjectDef def;
    def.localPosition = {10, 0, 0};
    def.localEulerAngles = {0, 90, 0};  // forward turns to +x
    def.localScale = Vec3{2.0f};
    LineRenderer& line = scene().create(def).addComponent<LineRenderer>();
    const Vec3 points[] = {{0, 0, 1}, {0, 1, 0}};
    line.setPositions(points);

    struct Case {
        const char* name;
        bool useWorldSpace;
        Vec3 first;
        Vec3 second;
    };
    const Case cases[] = {
        {"local", false, {12, 0, 0}, {10, 2, 0}},
        {"world", true, {0, 0, 1}, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        line.useWorldSpace = c.useWorldSpace;
        const std::vector<Vec3> world = line.worldPositions();
        ASSERT_EQ(world.size(), 2u);
        expectNear(world[0], c.first, 1e-5f);
        expectNear(world[1], c.second, 1e-5f);
    }
    // The points themselves stay as they were given.
    expectNear(line.position(0), points[0], 0.0f);
}

TEST_F(LineRendererTest, PointsAreSetOneByOneAfterTheCountIsGiven) {
    // A closed ring of `segments` + 1 points on the object's local xz plane.
    LineRenderer& ring = scene().create("ring").addComponent<LineRenderer>();
    const int segments = 4;
    ring.setPositionCount(segments + 1);
    ring.useWorldSpace = false;
    float a = 20.0f;
    // Runs up to and including `segments`. The angles are 20, 110, 200, 290 and 380 degrees, and
    // 380 is 20 again, so the fifth point closes the ring.
    for (int i = 0; i <= segments; ++i) {
        const float r = glm::radians(a);
        ring.setPosition(i, {std::sin(r) * 5.0f, 0.0f, std::cos(r) * 5.0f});
        a += 360.0f / segments;
    }
    EXPECT_EQ(ring.positionCount(), 5);
    expectNear(ring.position(4), ring.position(0), 1e-5f);
    expectNear(ring.position(0), {1.710f, 0.0f, 4.698f}, 1e-3f);

    ring.setPositionCount(2);
    EXPECT_EQ(ring.positionCount(), 2);
    expectNear(ring.position(0), {1.710f, 0.0f, 4.698f}, 1e-3f);  // the first points stay
    // Index 2 held a ring point before the count was cut to 2. Growing again must give the origin
    // and not that old point.
    ring.setPositionCount(3);
    expectNear(ring.position(2), Vec3{0.0f}, 0.0f);  // new points start at the origin

    ring.setWidth(0.25f);
    EXPECT_EQ(ring.startWidth, 0.25f);
    EXPECT_EQ(ring.endWidth, 0.25f);
}

// With two points, index 2 is the first one past the end. Each statement runs in a child process
// that is expected to die with the given message, so the line in this process keeps its two
// points.
TEST_F(LineRendererTest, PointIndicesOutOfRangeAreContractBreaches) {
    LineRenderer& line = scene().create("line").addComponent<LineRenderer>();
    line.setPositionCount(2);
    EXPECT_DEATH(line.setPosition(2, {}), "index out of range");
    EXPECT_DEATH((void)line.position(-1), "index out of range");
    EXPECT_DEATH(line.setPositionCount(-1), "negative number of points");
}

}  // namespace
}  // namespace tw::test

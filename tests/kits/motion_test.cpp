/*
 * Takes one object through moving, turning, disabled and paused phases in a row, each starting
 * from the pose and settings the one before it left.
 */
#include "kits/motion/move_and_rotate.h"

#include "kit_fixture.h"

namespace tw::test {
namespace {

class MotionTest : public KitTest {};

TEST_F(MotionTest, MovesAndTurnsAtConstantRatesWhileEnabled) {
    GameObject& g = scene().create({.name = "prop", .localEulerAngles = {0, 90, 0}});
    auto& m = g.addComponent<MoveAndRotate>();
    m.moveUnitsPerSecond = {0, 0, 2};  // own forward, which faces +x
    m.rotateDegreesPerSecond = {0, 0, 0};
    seconds(1.0f);
    expectNear(g.transform().position(), {2, 0, 0});

    m.moveUnitsPerSecond = {0, 0, 0};
    m.rotateDegreesPerSecond = {0, 45, 0};
    seconds(2.0f);
    // The 90 degrees at the start plus 45 a second for 2 s make 180; the disabled and paused
    // phases below must leave this angle as it is.
    EXPECT_NEAR(g.transform().eulerAngles().y, 180.0f, 0.1f);

    m.setEnabled(false);  // mission code switches it off
    seconds(1.0f);
    EXPECT_NEAR(g.transform().eulerAngles().y, 180.0f, 0.1f);

    m.setEnabled(true);
    runtime_.time().setTimeScale(0);  // paused games do not spin
    seconds(1.0f);
    EXPECT_NEAR(g.transform().eulerAngles().y, 180.0f, 0.1f);
}

}  // namespace
}  // namespace tw::test

/*
 * Covers virtual axes and buttons, which game code sets and other code reads by name. An axis is
 * an object owned by its creator and lent to a registry shared through static calls, so its value
 * counts while it is registered. Axis changes are readable at once, but button changes show from
 * the next frame. A name belongs to one axis at a time and has to be given up before another
 * object can take it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/input/virtual_input.h"
#include "input_fixture.h"

namespace tw::test {
namespace {

class VirtualInputTest : public InputTest {};

TEST_F(VirtualInputTest, AxisIsRegisteredSetReadAndUnregistered) {
    EXPECT_FALSE(VirtualInput::axisExists("Horizontal"));
    EXPECT_EQ(VirtualInput::getAxis("Horizontal"), 0.0f);

    VirtualAxis steer("Horizontal");
    steer.update(0.25f);  // not registered yet: nobody reads it
    EXPECT_EQ(VirtualInput::getAxis("Horizontal"), 0.0f);

    ASSERT_TRUE(VirtualInput::registerAxis(steer));
    EXPECT_TRUE(VirtualInput::axisExists("Horizontal"));
    // The value set before registration was kept in the object and becomes readable now.
    EXPECT_EQ(VirtualInput::getAxis("Horizontal"), 0.25f);
    steer.update(-0.5f);
    EXPECT_EQ(VirtualInput::getAxis("Horizontal"), -0.5f);
    EXPECT_EQ(steer.getValue(), -0.5f);

    // This removes the entry by name; the axis object itself lives on.
    VirtualInput::unregisterAxis("Horizontal");
    EXPECT_FALSE(VirtualInput::axisExists("Horizontal"));
    EXPECT_EQ(VirtualInput::getAxis("Horizontal"), 0.0f);
    VirtualInput::unregisterAxis("Horizontal");  // again: nothing happens
}

TEST_F(VirtualInputTest, TakenNameIsRefusedAndTheFirstAxisStays) {
    VirtualAxis stick("Vertical");
    VirtualAxis other("Vertical");
    ASSERT_TRUE(VirtualInput::registerAxis(stick));
    EXPECT_TRUE(VirtualInput::registerAxis(stick));  // the same axis again is no conflict
    // The refusal is reported on stderr, so the output is captured around the call and searched
    // for the message.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(VirtualInput::registerAxis(other));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("already a virtual axis"),
              std::string::npos);
    stick.update(1.0f);
    other.update(-1.0f);
    EXPECT_EQ(VirtualInput::getAxis("Vertical"), 1.0f);
    // Removal goes by the object and not by its name; otherwise this would throw out the first
    // axis.
    other.remove();  // not the registered one: changes nothing
    EXPECT_TRUE(VirtualInput::axisExists("Vertical"));
}

// Publishes a steering value while enabled, as the tilt steering does.
class Steering : public Behaviour {
public:
    float value = 0.0f;
    void onEnable() override {
        // Assigning destroys the axis of an earlier enable before the new one is registered, and
        // onDisable has already freed the name. The value therefore starts again at zero.
        axis_ = std::make_unique<VirtualAxis>("Steer");
        registered = VirtualInput::registerAxis(*axis_);
    }
    // Relies on onEnable having run, as that is where the axis is created.
    void update() override { axis_->update(value); }
    void onDisable() override { axis_->remove(); }
    bool registered = false;

private:
    std::unique_ptr<VirtualAxis> axis_;
};

TEST_F(VirtualInputTest, DisablingAndEnablingRegistersAFreshAxis) {
    auto& steering = runtime_.activeScene().create("tilt").addComponent<Steering>();
    // Holds before any frame has run, so adding the component to the active scene enables it
    // straight away.
    EXPECT_TRUE(steering.registered);
    EXPECT_TRUE(VirtualInput::axisExists("Steer"));
    steering.value = 0.5f;
    frame();
    EXPECT_EQ(VirtualInput::getAxis("Steer"), 0.5f);

    steering.setEnabled(false);
    // Disabling takes effect within the call; no frame is needed to free the name.
    EXPECT_FALSE(VirtualInput::axisExists("Steer"));
    steering.setEnabled(true);
    EXPECT_TRUE(steering.registered);
    EXPECT_EQ(VirtualInput::getAxis("Steer"), 0.0f);  // fresh, until the next update
    frame();
    EXPECT_EQ(VirtualInput::getAxis("Steer"), 0.5f);
}

TEST_F(VirtualInputTest, AxisUnregistersItselfWhenItGoes) {
    {
        VirtualAxis shortLived("Camera X");
        VirtualInput::registerAxis(shortLived);
    }
    // The inner scope has ended and destroyed the axis. If the registry still listed it, later
    // reads would go through a dangling object.
    EXPECT_FALSE(VirtualInput::axisExists("Camera X"));
    VirtualAxis next("Camera X");
    EXPECT_TRUE(VirtualInput::registerAxis(next));
}

TEST_F(VirtualInputTest, ButtonShowsFromTheFrameAfterItWasSet) {
    frame();
    VirtualInput::setButtonDown("Jump");  // between frames 1 and 2
    EXPECT_FALSE(VirtualInput::getButton("Jump"));

    struct Want {
        bool down, held, up;
    };
    // Reads all three states without advancing, so the caller decides when a frame passes.
    auto expectJump = [](Want w) {
        EXPECT_EQ(VirtualInput::getButtonDown("Jump"), w.down);
        EXPECT_EQ(VirtualInput::getButton("Jump"), w.held);
        EXPECT_EQ(VirtualInput::getButtonUp("Jump"), w.up);
    };
    frame();
    expectJump({true, true, false});
    frame();
    expectJump({false, true, false});
    VirtualInput::setButtonUp("Jump");
    expectJump({false, true, false});  // still held for the rest of this frame
    frame();
    expectJump({false, false, true});
    frame();
    expectJump({false, false, false});

    VirtualInput::setButtonDown("Jump");
    VirtualInput::setButtonUp("Jump");  // a tap within one frame
    frame();
    // Both edges show in the same frame and held is false. Scripted keys and touches spread a tap
    // over two frames instead, so code that polls getButton alone misses a tap like this one.
    expectJump({true, false, true});
    EXPECT_FALSE(VirtualInput::getButton("Fire"));  // never set
}

}  // namespace
}  // namespace tw::test

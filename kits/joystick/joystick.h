// Joystick: an on-screen stick on an interface element (under a canvas, with a RectTransform
// and an image so that it takes presses). A finger or the mouse that goes down on it drags
// the stick; the offset from the element's centre, over `movementRange`, is published as the
// named virtual axes "Horizontal" and "Vertical" (-1..1, +x right, +y up) through
// VirtualInput, so Input::getAxis and VirtualInput::getAxis read it by name. Lifting the
// finger, or disabling the stick, sets both axes back to 0; while disabled the axes are not
// registered at all. Names and the axis option may be changed at any time; the registration
// follows from the next frame. A name that another axis holds is refused once (an error in
// the log) and that axis of the stick stays unpublished until its name changes or the stick
// is enabled again. The stick works at any time scale.
//
// Keys can push the stick too (`keys`), where a finger could: while the stick is on screen and
// no finger drags it, the held keys push it fully their way, the knob with them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/input/key.h"
#include "engine/input/virtual_axis.h"

namespace tw {

class JoystickSystem;

// The keys that push a stick, each list any of its keys (a side held both ways is centred).
struct StickKeys {
    std::vector<Key> left, right, up, down;
};

class Joystick : public Behaviour {
public:
    enum class AxisOption { Both = 0, OnlyHorizontal = 1, OnlyVertical = 2 };

    std::string horizontalAxisName = "Horizontal";
    std::string verticalAxisName = "Vertical";
    AxisOption axesToUse = AxisOption::Both;  // an unused axis is not registered
    // Reference pixels from the centre to full deflection.
    float movementRange = 100.0f;
    // Share of the range (0..1) around the centre that reads 0.
    float deadZone = 0.1f;
    // Knob element moved with the finger; optional.
    Ref<GameObject> handle;
    StickKeys keys;  // none: only fingers push the stick

    // This frame's published values, each -1..1 (0 when released or disabled).
    Vec2 value() const { return value_; }
    // A press is dragging the stick.
    bool held() const { return held_; }
    // Held keys are pushing the stick.
    bool keyPushed() const { return keyPushed_; }

    void onEnable() override;
    void onDisable() override;

private:
    friend class JoystickSystem;
    bool usesHorizontal() const { return axesToUse != AxisOption::OnlyVertical; }
    bool usesVertical() const { return axesToUse != AxisOption::OnlyHorizontal; }
    // Takes the press with `fingerId` that began at `position`; `centre` and `pixelScale`
    // are the stick's centre on screen and screen pixels per reference pixel.
    void grab(int fingerId, Vec2 position, Vec2 centre, float pixelScale);
    void drag(Vec2 position);
    void release();
    // Pushes the stick by keys: `direction` each -1, 0 or 1; (0, 0) lets go of a key push.
    void keyPush(Vec2 direction);
    void publish(Vec2 raw);
    // Registers the used axes under their configured names, and unregisters the others.
    void syncAxes();

    std::unique_ptr<VirtualAxis> horizontal_;
    std::unique_ptr<VirtualAxis> vertical_;
    Vec2 value_{0.0f};
    Vec2 centre_{0.0f};
    Vec2 handleRest_{0.0f};
    float pixelScale_ = 1.0f;
    int finger_ = 0;
    bool held_ = false;
    bool keyPushed_ = false;
};

// The stick's response: `offset` in units of the movement range, clamped to the unit circle,
// with a radial dead zone of `deadZone` (0..1) rescaled so output still runs 0..1 beyond it.
Vec2 joystickResponse(Vec2 offset, float deadZone);

}  // namespace tw

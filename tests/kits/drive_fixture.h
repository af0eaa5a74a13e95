// On-screen controls and a boat on a flat sea: a 1280 × 720 screen (reference pixels are
// screen pixels), a canvas with helpers for sticks and buttons, and scripted fingers.
#pragma once

#include <string>

#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input.h"
#include "engine/input/virtual_input.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "kits/joystick/joystick.h"
#include "kits/joystick/joystick_button.h"
#include "kits/vehicle/boat_controller.h"
#include "tests/support/screen_fixture.h"

namespace tw::test {

class DriveTest : public ScreenTest {
protected:
    GameObject& canvas() {
        if (!canvas_) {
            canvas_ = &scene().create("Canvas");
            canvas_->addComponent<ui::Canvas>();
        }
        return *canvas_;
    }
    // An image element of `size` whose centre sits `position` from the parent's centre.
    GameObject& element(GameObject& parent, const std::string& name, Vec2 position, Vec2 size) {
        GameObject& g = uiElement(parent, name, position, size);
        g.addComponent<ui::Image>();
        return g;
    }
    // A stick of 200 × 200 centred `position` from the screen's centre, full deflection at
    // 100 pixels, no dead zone unless asked.
    Joystick& stick(Vec2 position = {0, 0}, float deadZone = 0.0f) {
        auto& j = element(canvas(), "stick", position, {200, 200}).addComponent<Joystick>();
        j.deadZone = deadZone;
        return j;
    }
    template <class T = JoystickButton>
    T& holdButton(const std::string& name, Vec2 position) {
        return element(canvas(), name, position, {120, 120}).addComponent<T>();
    }
    static Vec2 screenAt(Vec2 fromCentre) { return Vec2(640, 360) + fromCentre; }

    // A 2 × 1 × 4 hull of 800 kg whose origin floats at the sea's height, facing +z.
    BoatController& boat(Vec3 position = {0, 0, 0}, float yawDegrees = 0.0f) {
        GameObject& g = scene().create(
            {.name = "boat", .localPosition = position, .localEulerAngles = {0, yawDegrees, 0}});
        g.addComponent<BoxCollider>(BoxColliderDef{.size = {2, 1, 4}});
        g.addComponent<Rigidbody>(RigidbodyDef{.mass = 800.0f});
        auto& b = g.addComponent<BoatController>();
        b.driveByInput = false;
        return b;
    }

    GameObject* canvas_ = nullptr;
};

}  // namespace tw::test

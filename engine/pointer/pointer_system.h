// PointerSystem: pointer events over scene objects. Before update, after the input system, it
// follows each press of the frame (the primary mouse button, or a touch) as the usual engines
// do:
//
//   - the frame a press begins, the ray from the main camera through it is cast
//     (Physics::pointerRaycast); the object that owns the collider hit gets onPointerDown;
//   - in each later frame while the press lasts, that object gets onPointerHeld (not in the
//     frames of the press and of the release);
//   - the frame the press ends (lifted, or canceled by the system), that object gets
//     onPointerUp, wherever the pointer is by then, so whatever a press started is always
//     finished.
//
// Each call reaches every component of the object that is enabled on an active object at the
// time. A press that begins over the interface (UiSystem::hitTest finds a press target there)
// belongs to the interface and reaches no object behind it. An object that is destroyed while
// pressed hears nothing more. Presses work on real time, so objects answer at a time scale of 0.
//
// Made on first use: the front end calls runtime().system<PointerSystem>() once at start.
#pragma once

#include <vector>

#include "engine/core/object.h"
#include "engine/core/system.h"
#include "engine/input/touch.h"

namespace tw {

class GameObject;
class Runtime;

class PointerSystem final : public System {
public:
    explicit PointerSystem(Runtime& runtime);

    // The object that the press of `fingerId` (kMouseFingerId for the mouse) began on, while
    // that press lasts; nullptr when it hit nothing, has ended or its object has gone. Good
    // for the frame.
    GameObject* pressedObject(int fingerId) const;

    void beforeUpdate(float unscaledDeltaSeconds) override;

private:
    struct Held {
        int fingerId;
        Ref<GameObject> object;
    };
    enum class Event { Down, Held, Up };

    void began(const Touch& press);
    void ended(int fingerId);
    // The object under a new press, or nullptr when the interface takes it or it hits nothing.
    GameObject* pick(Vec2 screenPosition) const;
    static void send(GameObject& object, Event event);

    Runtime& runtime_;
    std::vector<Held> held_;
};

}  // namespace tw

/*
 * Routes the frame's presses to the enabled sticks. Each beforeUpdate first drops dead references
 * and brings axis names up to date, then moves or releases the sticks already held, and last lets
 * new presses grab free ones. The list of taken fingers links the last two steps and keeps one
 * finger from driving two sticks.
 */
#include "kits/joystick/joystick_system.h"

#include <algorithm>
#include <optional>

#include "engine/core/runtime.h"
#include "engine/input/input_system.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_system.h"
#include "kits/joystick/joystick.h"

namespace tw {

JoystickSystem::JoystickSystem(Runtime& runtime) : runtime_(runtime) {
    // Made after the input system, so it runs after the frame's input has been read.
    runtime_.system<InputSystem>();
}

void JoystickSystem::add(Joystick& stick) {
    for (const Ref<Joystick>& s : sticks_) {
        // Adding a stick twice has no effect, so it is not handled twice in a frame.
        if (s.get() == &stick) return;
    }
    sticks_.emplace_back(stick);
}

void JoystickSystem::remove(Joystick& stick) {
    std::erase_if(sticks_, [&](const Ref<Joystick>& s) { return !s || s.get() == &stick; });
}

namespace {

bool isSelfOrBelow(const GameObject* hit, const GameObject& stick) {
    // Walks up the parents, so a hit on the knob or another child counts as a hit on the stick. A
    // null hit gives false.
    for (const Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent()) {
        if (&t->gameObject() == &stick) return true;
    }
    return false;
}

}  // namespace

void JoystickSystem::beforeUpdate(float /*unscaledDeltaSeconds*/) {
    // The loops below dereference the references without checking, so dead ones have to go first.
    std::erase_if(sticks_, [](const Ref<Joystick>& s) { return !s; });
    if (sticks_.empty()) return;
    // Done before any drag, so that this frame's values reach an axis under its current name.
    for (const Ref<Joystick>& ref : sticks_)
        ref->syncAxes();
    const std::vector<Touch> presses = runtime_.system<InputSystem>().presses();

    // Sticks already held follow their finger, or let go when it lifts.
    std::vector<int> taken;
    for (const Ref<Joystick>& ref : sticks_) {
        Joystick& stick = *ref;
        if (!stick.held_) continue;
        auto press = std::find_if(presses.begin(), presses.end(),
                                  [&](const Touch& p) { return p.fingerId == stick.finger_; });
        // A finger missing from the list counts as lifted, so a stick is released even if no Ended
        // phase was seen.
        if (press == presses.end() || press->phase == TouchPhase::Ended ||
            press->phase == TouchPhase::Canceled) {
            stick.release();
            continue;
        }
        stick.drag(press->position);
        taken.push_back(stick.finger_);
    }

    // A press that begins on a free stick, with nothing drawn over it there, grabs it.
    std::optional<std::vector<ui::UiNode>> layout;
    const ui::UiSystem* interface = runtime_.findSystem<ui::UiSystem>();
    for (const Touch& press : presses) {
        if (press.phase != TouchPhase::Began) continue;
        if (std::find(taken.begin(), taken.end(), press.fingerId) != taken.end()) continue;
        const GameObject* top = interface ? interface->hitTest(press.position) : nullptr;
        for (const Ref<Joystick>& ref : sticks_) {
            Joystick& stick = *ref;
            if (stick.held_ || !stick.isActiveAndEnabled()) continue;
            // Computed at most once per call, and only when a new press meets a free stick, so
            // other frames skip the layout work.
            if (!layout) layout = ui::layoutUi(runtime_);
            auto node = std::find_if(layout->begin(), layout->end(), [&](const ui::UiNode& n) {
                return n.object == &stick.gameObject();
            });
            if (node == layout->end() || !node->interactable) continue;  // not on screen
            if (!node->screenRect.contains(press.position)) continue;
            // With no interface system or no element hit, top is null and the rectangle test alone
            // decides.
            if (top && !isSelfOrBelow(top, stick.gameObject())) continue;  // covered
            stick.grab(press.fingerId, press.position, node->screenRect.center(), node->pixelScale);
            taken.push_back(press.fingerId);
            // The first matching stick in the order of adding wins the press.
            break;
        }
    }
}

}  // namespace tw

/*
 * Drives the enabled sticks, buttons and key shortcuts once a frame from the input system's
 * presses and keys. Controls add and remove themselves; beforeUpdate() clears out dead references,
 * lets fingers drag, release or grab sticks, and then applies the keys. Keys act only on a control
 * that Reach finds interactable and not covered at its centre. The lists hold references, not
 * ownership, so they must be cleared of dead ones before the loops use them.
 */
#include "kits/joystick/joystick_system.h"

#include <algorithm>
#include <optional>

#include "engine/core/runtime.h"
#include "engine/input/input_system.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_system.h"
#include "kits/joystick/joystick.h"
#include "kits/joystick/joystick_button.h"
#include "kits/joystick/key_shortcut.h"

namespace tw {

JoystickSystem::JoystickSystem(Runtime& runtime) : runtime_(runtime) {
    // Made after the input system, so it runs after the frame's input has been read.
    runtime_.system<InputSystem>();
}

namespace {

// Adding an item twice leaves one entry, so a control is not handled twice in a frame.
template <class T>
void addOnce(std::vector<Ref<T>>& list, T& item) {
    for (const Ref<T>& r : list) {
        if (r.get() == &item) return;
    }
    list.emplace_back(item);
}

// Dead references go along with the item, and removing one that is not listed does no harm.
template <class T>
void removeFrom(std::vector<Ref<T>>& list, T& item) {
    std::erase_if(list, [&](const Ref<T>& r) { return !r || r.get() == &item; });
}

// Walks up the parents from the element that was hit, so a press on a stick's knob or a button's
// label counts as one on the control. A null hit gives false.
bool isSelfOrBelow(const GameObject* hit, const GameObject& control) {
    for (const Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent()) {
        if (&t->gameObject() == &control) return true;
    }
    return false;
}

bool anyHeld(const InputState& state, const std::vector<Key>& keys) {
    return std::any_of(keys.begin(), keys.end(), [&](Key k) { return state.keyHeld(k); });
}

bool anyDown(const InputState& state, const std::vector<Key>& keys) {
    return std::any_of(keys.begin(), keys.end(), [&](Key k) { return state.keyDown(k); });
}

// Where a finger could reach `control` this frame: its node of the layout when it is drawn,
// interactable, and on top at its centre.
class Reach {
public:
    explicit Reach(Runtime& runtime) : runtime_(runtime) {}

    const ui::UiNode* node(const GameObject& control) {
        // The layout is worked out on the first question and then shared by the rest of the pass,
        // so a frame that asks nothing pays nothing. The node returned points into it and lasts
        // only as long as this Reach.
        if (!layout_) layout_ = ui::layoutUi(runtime_);
        auto found = std::find_if(layout_->begin(), layout_->end(),
                                  [&](const ui::UiNode& n) { return n.object == &control; });
        if (found == layout_->end() || !found->interactable) return nullptr;
        return &*found;
    }
    bool reachable(const GameObject& control) {
        const ui::UiNode* n = node(control);
        if (!n) return false;
        const ui::UiSystem* interface = runtime_.findSystem<ui::UiSystem>();
        const GameObject* top = interface ? interface->hitTest(n->screenRect.center()) : nullptr;
        // No hit at the centre means nothing covers the control, so it counts as reachable.
        return !top || isSelfOrBelow(top, control);
    }

private:
    Runtime& runtime_;
    std::optional<std::vector<ui::UiNode>> layout_;
};

}  // namespace

void JoystickSystem::add(Joystick& stick) {
    addOnce(sticks_, stick);
}
void JoystickSystem::remove(Joystick& stick) {
    removeFrom(sticks_, stick);
}
void JoystickSystem::add(JoystickButton& button) {
    addOnce(buttons_, button);
}
void JoystickSystem::remove(JoystickButton& button) {
    removeFrom(buttons_, button);
}
void JoystickSystem::add(KeyShortcut& shortcut) {
    addOnce(shortcuts_, shortcut);
}
void JoystickSystem::remove(KeyShortcut& shortcut) {
    removeFrom(shortcuts_, shortcut);
}

// Presses come before keys so that a stick grabbed in this frame is already held when followKeys()
// looks, and the finger wins.
void JoystickSystem::beforeUpdate(float /*unscaledDeltaSeconds*/) {
    std::erase_if(sticks_, [](const Ref<Joystick>& s) { return !s; });
    std::erase_if(buttons_, [](const Ref<JoystickButton>& b) { return !b; });
    std::erase_if(shortcuts_, [](const Ref<KeyShortcut>& k) { return !k; });
    followPresses();
    followKeys();
}

void JoystickSystem::followPresses() {
    if (sticks_.empty()) return;
    // Axes are brought up to date first, so a name changed since the last frame already receives
    // the values dragged below.
    for (const Ref<Joystick>& ref : sticks_)
        ref->syncAxes();
    const std::vector<Touch> presses = runtime_.system<InputSystem>().presses();

    // Sticks already held follow their finger, or let go when it lifts.
    std::vector<int> taken;
    // Held sticks are settled before new presses are looked at: one whose finger lifted is free
    // again for a press that begins in the same frame.
    for (const Ref<Joystick>& ref : sticks_) {
        Joystick& stick = *ref;
        if (!stick.held_) continue;
        auto press = std::find_if(presses.begin(), presses.end(),
                                  [&](const Touch& p) { return p.fingerId == stick.finger_; });
        // A finger missing from the list counts as lifted, so a stick cannot stay stuck on a press
        // that is gone.
        if (press == presses.end() || press->phase == TouchPhase::Ended ||
            press->phase == TouchPhase::Canceled) {
            stick.release();
            continue;
        }
        stick.drag(press->position);
        taken.push_back(stick.finger_);
    }

    // A press that begins on a free stick, with nothing drawn over it there, grabs it.
    Reach reach(runtime_);
    const ui::UiSystem* interface = runtime_.findSystem<ui::UiSystem>();
    for (const Touch& press : presses) {
        // Only the start of a press can grab, so a finger that slides onto a stick from elsewhere
        // does not take it.
        if (press.phase != TouchPhase::Began) continue;
        // A finger that already drags a stick must not take a second one.
        if (std::find(taken.begin(), taken.end(), press.fingerId) != taken.end()) continue;
        const GameObject* top = interface ? interface->hitTest(press.position) : nullptr;
        for (const Ref<Joystick>& ref : sticks_) {
            Joystick& stick = *ref;
            if (stick.held_ || !stick.isActiveAndEnabled()) continue;
            const ui::UiNode* node = reach.node(stick.gameObject());
            if (!node) continue;  // not on screen
            if (!node->screenRect.contains(press.position)) continue;
            if (top && !isSelfOrBelow(top, stick.gameObject())) continue;  // covered
            stick.grab(press.fingerId, press.position, node->screenRect.center(), node->pixelScale);
            taken.push_back(press.fingerId);
            // One press grabs one stick, even where two overlap.
            break;
        }
    }
}

void JoystickSystem::followKeys() {
    const InputState& keys = runtime_.system<InputSystem>().state();
    Reach reach(runtime_);
    for (const Ref<Joystick>& ref : sticks_) {
        Joystick& stick = *ref;
        if (stick.held_) continue;  // a finger drags it
        const StickKeys& k = stick.keys;
        // Opposite keys cancel: right and left held together give 1 - 1 = 0, while right and up
        // give (1, 1), which joystickResponse() brings back to the unit circle.
        const Vec2 direction{
            (anyHeld(keys, k.right) ? 1.0f : 0.0f) - (anyHeld(keys, k.left) ? 1.0f : 0.0f),
            (anyHeld(keys, k.up) ? 1.0f : 0.0f) - (anyHeld(keys, k.down) ? 1.0f : 0.0f)};
        const bool push = direction != Vec2(0.0f) && stick.isActiveAndEnabled() &&
                          reach.reachable(stick.gameObject());
        // Called with zero too, since that is how a key push ends when the keys are let go or the
        // stick is disabled or covered.
        stick.keyPush(push ? direction : Vec2(0.0f));
    }
    // Copied: what a press runs may switch controls on or off.
    const std::vector<Ref<JoystickButton>> buttons = buttons_;
    for (const Ref<JoystickButton>& ref : buttons) {
        // An earlier button's listeners may have destroyed this one since the copy was made.
        if (!ref) continue;
        JoystickButton& button = *ref;
        if (anyHeld(keys, button.keys) && button.isActiveAndEnabled() &&
            reach.reachable(button.gameObject())) {
            button.keyPress();
        } else {
            // Runs for each button without a usable key and returns at once unless a key was
            // holding it; a button that gets covered while its key is down is let go here.
            button.keyRelease();
        }
    }
    // Copied for the same reason as the buttons: a click may add or remove shortcuts during the
    // loop.
    const std::vector<Ref<KeyShortcut>> shortcuts = shortcuts_;
    for (const Ref<KeyShortcut>& ref : shortcuts) {
        // Asks for keys that went down, not keys held, so holding one clicks once and not on every
        // frame.
        if (!ref || !anyDown(keys, ref->keys)) continue;
        auto* button = ref->getComponent<ui::Button>();
        if (!button || !button->interactable || !reach.reachable(ref->gameObject())) continue;
        button->onClick.invoke();
    }
}

}  // namespace tw

/*
 * Turns presses into button clicks and trigger events, and steps the running cross-fades. A press
 * that begins is resolved against a fresh layout to a target and the nearest handler above it,
 * then remembered by finger in held_. When that finger ends, its record is taken out, the trigger
 * hears the release, and the button clicks only if a second pick finds it again. Fades sit in a
 * list of their own that is pruned after each update.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/core/runtime.h"
#include "engine/input/input_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_layout.h"

namespace tw::ui {

namespace {

// One enabled component of the right kind is enough. A graphic with raycastTarget off falls
// through to the second test and does not count by itself.
bool takesPresses(const GameObject& object) {
    for (const auto& c : object.components()) {
        if (!c->enabled()) continue;
        if (const auto* g = dynamic_cast<const Graphic*>(c.get()); g && g->raycastTarget) {
            return true;
        }
        if (dynamic_cast<const Button*>(c.get()) || dynamic_cast<const EventTrigger*>(c.get())) {
            return true;
        }
    }
    return false;
}

template <class T>
T* enabledOn(const GameObject& object) {
    for (T* c : object.getComponents<T>()) {
        if (c->enabled()) return c;
    }
    return nullptr;
}

}  // namespace

UiSystem::UiSystem(Runtime& runtime) : runtime_(runtime) {
    // The input system must read the frame before the interface looks at its presses; made
    // first, it runs first.
    runtime_.system<InputSystem>();
}

UiSystem::Hit UiSystem::pick(Vec2 screenPosition) const {
    const std::vector<UiNode> nodes = layoutUi(runtime_);
    // The layout runs back to front, so searching from the end finds the object drawn last. That
    // object takes the press even if no handler is found above it.
    auto top = std::find_if(nodes.rbegin(), nodes.rend(), [&](const UiNode& n) {
        return n.blocksRaycasts && n.screenRect.contains(screenPosition) && takesPresses(*n.object);
    });
    Hit hit;
    if (top == nodes.rend()) return hit;
    hit.target = top->object;
    // The handler is the first object with a button or trigger, upwards to the canvas.
    const GameObject* stop = &top->canvas->gameObject();
    for (const Transform* t = &hit.target->transform(); t; t = t->parent()) {
        const GameObject& g = t->gameObject();
        hit.button = enabledOn<Button>(g);
        hit.trigger = enabledOn<EventTrigger>(g);
        if (hit.button || hit.trigger) {
            auto node = std::find_if(nodes.begin(), nodes.end(),
                                     [&](const UiNode& n) { return n.object == &g; });
            // The groups are judged at the handler, not at the object that was hit. A handler
            // without a node in the layout counts as not interactable.
            hit.interactable = node != nodes.end() && node->interactable;
            break;
        }
        // Tested after the lookup, so a button or trigger on the canvas object itself is still
        // found.
        if (&g == stop) break;
    }
    return hit;
}

GameObject* UiSystem::hitTest(Vec2 screenPosition) const {
    return pick(screenPosition).target;
}

bool UiSystem::isHeld(const GameObject& object) const {
    return std::any_of(held_.begin(), held_.end(), [&](const Held& h) {
        const Button* b = h.button.get();
        const EventTrigger* t = h.trigger.get();
        return (b && &b->gameObject() == &object) || (t && &t->gameObject() == &object);
    });
}

void UiSystem::beforeUpdate(float /*unscaledDeltaSeconds*/) {
    // A copy: what a button runs may change the input system's lists.
    const std::vector<Touch> presses = runtime_.system<InputSystem>().presses();
    for (const Touch& p : presses) {
        if (p.phase == TouchPhase::Began) began(p);
        if (p.phase == TouchPhase::Ended) ended(p, false);
        if (p.phase == TouchPhase::Canceled) ended(p, true);
    }
}

void UiSystem::began(const Touch& press) {
    const Hit hit = pick(press.position);
    // This also ends a press that found no handler, since the flag stays false then.
    if (!hit.interactable) return;
    Held held{press.fingerId, nullptr, hit.trigger};
    // A button switched off by itself is left out of the record, but a trigger on the same object
    // still gets the press.
    if (hit.button && hit.button->interactable) held.button = hit.button;
    if (!held.button && !held.trigger) return;
    // Recorded before the trigger runs, so isHeld is already true for code that onPointerDown
    // calls.
    held_.push_back(held);
    if (hit.trigger) hit.trigger->onPointerDown.invoke();
}

void UiSystem::ended(const Touch& press, bool canceled) {
    auto it = std::find_if(held_.begin(), held_.end(),
                           [&](const Held& h) { return h.fingerId == press.fingerId; });
    if (it == held_.end()) return;
    // The record is moved out and erased before any callback, so nothing here relies on the
    // iterator while outside code runs.
    const Held held = std::move(*it);
    held_.erase(it);
    if (EventTrigger* t = held.trigger.get()) t->onPointerUp.invoke();
    Button* button = held.button.get();
    if (canceled || !button) return;
    const Hit hit = pick(press.position);
    // Dragging off the button and letting go elsewhere gives no click; coming back to it before
    // release does. Both interactable flags are read anew, as they may have changed during the
    // press.
    if (hit.button == button && hit.interactable && button->interactable) button->onClick.invoke();
}

void UiSystem::addFade(Graphic& graphic) {
    // The flag keeps a graphic from being listed twice, which would advance its fade twice a
    // frame.
    if (graphic.listed_) return;
    graphic.listed_ = true;
    fades_.emplace_back(graphic);
}

void UiSystem::afterUpdate(float deltaSeconds) {
    const float unscaled = runtime_.time().unscaledDeltaTime();
    // The index moves only past a fade that goes on. After an erase the next entry slides into
    // place i: dropping entry 1 of three puts entry 2 at 1, to be handled next.
    for (std::size_t i = 0; i < fades_.size();) {
        Graphic* g = fades_[i].get();
        if (g && g->advanceFade(deltaSeconds, unscaled)) {
            ++i;
            continue;
        }
        // Clearing the flag lets a later fade of this graphic be listed again.
        if (g) g->listed_ = false;
        fades_.erase(fades_.begin() + static_cast<long>(i));
    }
}

}  // namespace tw::ui

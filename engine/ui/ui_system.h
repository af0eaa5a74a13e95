// UiSystem: the interface's part of the frame. Before update, after the input system, it takes
// this frame's presses (touches and the primary mouse button) to the buttons and event
// triggers under them; after update it moves cross-fades on. Presses work on real time, so the
// interface answers at a time scale of 0. Made by the first canvas (or cross-fade) of the run.
#pragma once

#include <vector>

#include "engine/core/object.h"
#include "engine/core/system.h"
#include "engine/input/touch.h"
#include "engine/ui/button.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/graphic.h"

namespace tw {
class Runtime;
}

namespace tw::ui {

class UiSystem final : public System {
public:
    explicit UiSystem(Runtime& runtime);

    // The top-most object that takes a press at `screenPosition` (pixels, origin bottom-left):
    // the last drawn element there that is a press target (a graphic with raycastTarget, a
    // button or an event trigger, not under a group that lets presses through); nullptr when
    // none. The pointer is good until the scene changes.
    GameObject* hitTest(Vec2 screenPosition) const;
    // True while a press that began on the object's button or event trigger is down: the
    // renderer draws it pressed.
    bool isHeld(const GameObject& object) const;

    void beforeUpdate(float unscaledDeltaSeconds) override;
    void afterUpdate(float deltaSeconds) override;

private:
    friend class Graphic;
    struct Hit {
        GameObject* target = nullptr;
        Button* button = nullptr;
        EventTrigger* trigger = nullptr;
        bool interactable = false;  // by the canvas groups above the handler
    };
    struct Held {
        int fingerId;
        Ref<Button> button;  // interactable when pressed
        Ref<EventTrigger> trigger;
    };

    Hit pick(Vec2 screenPosition) const;
    void began(const Touch& press);
    void ended(const Touch& press, bool canceled);
    void addFade(Graphic& graphic);

    Runtime& runtime_;
    std::vector<Held> held_;
    std::vector<Ref<Graphic>> fades_;
};

}  // namespace tw::ui

// EventTrigger: reports a press and its release, for controls that act while held (a fire
// button). It is found like a button (see Button). onPointerDown runs when a press begins on
// it, if it is interactable by its canvas groups; onPointerUp runs when that press ends —
// released anywhere, or taken away by the system — even if the trigger has been hidden in the
// meantime, so that a held action always stops.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/ui_event.h"

namespace tw::ui {

class EventTrigger : public Component {
public:
    UiEvent onPointerDown;
    UiEvent onPointerUp;
};

}  // namespace tw::ui

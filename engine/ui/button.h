// Button: runs onClick when a press that began on it is released over it (a click, as with the
// usual engines: pressing alone does nothing, and sliding off before lifting cancels). A press
// reaches the button when the button is the first one found from the top-most element under
// the press upwards through its parents; a button that is not interactable, or under a canvas
// group that is not, swallows the press and does nothing. Works at any time scale.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/ui_event.h"

namespace tw::ui {

class Button : public Component {
public:
    bool interactable = true;
    UiEvent onClick;
};

}  // namespace tw::ui

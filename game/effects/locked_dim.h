// LockedDim: a button that shows when it cannot be pressed. While the canvas group on its
// object is not interactable (a paging arrow with no page its way), the group's opacity drops
// to `dimAlpha`; once it is interactable again, back to full. It leaves the group's
// interactable flag to whoever owns it, and leaves the group at full opacity when switched off.
#pragma once

#include "engine/core/component.h"

namespace tw {

class LockedDim : public Behaviour {
public:
    float dimAlpha = 0.35f;  // opacity while not interactable, 0..1

    // Sets the group's opacity from its interactable flag, after the frame's changes.
    void lateUpdate() override;
    void onDisable() override;
};

}  // namespace tw

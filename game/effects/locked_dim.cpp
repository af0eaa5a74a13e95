/*
 * Each late update turns the canvas group's interactable flag into an opacity, and disabling
 * restores full opacity; without a group neither does anything.
 */
#include "game/effects/locked_dim.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"

namespace tw {

void LockedDim::lateUpdate() {
    if (auto* group = gameObject().getComponent<ui::CanvasGroup>())
        group->alpha = group->interactable ? 1.0f : dimAlpha;
}

void LockedDim::onDisable() {
    if (auto* group = gameObject().getComponent<ui::CanvasGroup>()) group->alpha = 1.0f;
}

}  // namespace tw

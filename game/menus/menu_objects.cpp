/*
 * Each call looks the object up by name again and keeps no pointer, so nothing here goes stale
 * when the scene changes.
 */
#include "game/menus/menu_objects.h"

#include "engine/audio/audio_source.h"
#include "engine/ui/canvas_group.h"
#include "game/core/scene_helpers.h"

namespace tw {

void setGroupInteractable(std::string_view objectName, bool interactable) {
    if (auto* group = findComponent<ui::CanvasGroup>(objectName))
        group->interactable = interactable;
}

AudioSource* musicSource() {
    return findComponent<AudioSource>("bgSound");
}

}  // namespace tw

/*
 * Counts the vehicle's colliders inside the trigger, so the warning changes only with the first
 * one in and the last one out.
 */
#include "game/objectives/hazard_warning.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "game/core/scene_helpers.h"
#include "game/mission/mission_links.h"

namespace tw {

void HazardWarning::start() {
    controller_ = findMissionController();
    show(false);
}

void HazardWarning::update() {
    // A decided mission shows its popup, not the warning.
    if (inside_ > 0 && !missionUndecided(controller_.get())) {
        // Exits still to come find the count at 0 and are ignored, so it cannot go negative.
        inside_ = 0;
        show(false);
    }
}

void HazardWarning::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag("waterDetect")) return;
    if (!missionUndecided(controller_.get())) return;
    // With two colliders, 0 to 1 shows the warning and 1 to 2 changes nothing.
    if (inside_++ == 0) show(true);
}

void HazardWarning::onTriggerExit(Collider& other) {
    if (!other.gameObject().compareTag("waterDetect") || inside_ == 0) return;
    if (--inside_ == 0) show(false);
}

void HazardWarning::show(bool on) {
    setActive(warning.get(), on);
}

}  // namespace tw

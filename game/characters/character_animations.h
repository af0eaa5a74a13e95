// The animator controllers of the characters on foot, shared by every character of a kind.
// Both read the float "speed", the ground speed a GaitAnimation on the character measures, so
// that a character that stands shows it standing and one that moves steps:
//
//   stepping   from above kStepFrom m/s; back to standing below kStandBelow (the gap keeps a
//              character that dawdles at the border from flickering between the two)
//
// soldierAnimations(), the enemy troops: the brain's "run" (chasing) plays "run" and carries
// statechecker2, exactly while the flag is set; otherwise a soldier that moves walks, and one
// that stands shows "shoot" while its brain has it firing, else "idle". "attack" (the knife's
// lunge) plays over all of these; "hit" flinches once and stands again; "death" ends it.
// Also a bool "idle" for the kill sequence, which no transition needs: standing is enough.
//
// personAnimations(), prisoners and people on the pier: "idle", "walk", and "run" from
// kRunFrom m/s (back to walking below kWalkBelow), all by "speed"; the trigger "death".
#pragma once

#include <memory>

#include "engine/anim/animator_controller.h"

namespace tw {

inline constexpr float kStepFrom = 0.3f;
inline constexpr float kStandBelow = 0.15f;
inline constexpr float kRunFrom = 2.4f;
inline constexpr float kWalkBelow = 2.0f;

// The enemy troops' controller, made once.
std::shared_ptr<const AnimatorController> soldierAnimations();
// The people's controller, made once.
std::shared_ptr<const AnimatorController> personAnimations();

}  // namespace tw

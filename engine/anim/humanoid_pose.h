// HumanoidPose: a procedural pose of a humanoid figure for the state its animator plays, so
// characters built in code show walking, running, shooting, being hit and dying without
// keyframed clips. A state's name picks its pose generator ("walk", "run", "shoot", ...);
// the state's normalized time is the phase of its cycle.
//
//   const HumanoidPose pose = humanoidPose(animator.getCurrentAnimatorStateInfo(0));
#pragma once

#include <string_view>

#include "engine/anim/animator_state_info.h"
#include "engine/core/math.h"

namespace tw {

// Hands and feet are placed relative to their limb's joint (shoulder or hip), in the space of
// the bone the limb hangs from (Chest for arms, Hips for legs), as fractions of the limb's
// full reach: (0, -1, 0) is a limb hanging straight down, (0, 0, 1) one held straight forward.
// Rotations are local Euler angles in degrees (x pitches forward, y turns, z leans sideways).
struct HumanoidPose {
    Vec3 hipsOffset{0.0f};  // metres from the hips' rest position, in the root's space
    float hipsDown = 0.0f;  // 0 standing .. 1 the hips lowered to lie on the ground
    Vec3 hips{0.0f};
    Vec3 spine{0.0f};
    Vec3 chest{0.0f};
    Vec3 head{0.0f};
    Vec3 leftHand{-0.1f, -0.95f, 0.05f};
    Vec3 rightHand{0.1f, -0.95f, 0.05f};
    Vec3 leftFoot{0.0f, -0.99f, 0.0f};
    Vec3 rightFoot{0.0f, -0.99f, 0.0f};
};

enum class HumanoidMotion : int { Idle, Walk, Run, Shoot, Attack, Hit, Death };

// The motion a state shows, by its name: "walk", "run", "shoot", "attack", "hit", "death"
// (also "die", "dead"); any other state ("idle", "stand") stands.
HumanoidMotion humanoidMotionOf(std::string_view stateName);

// The pose of `motion` at `normalizedTime` (plays of the state so far: cycles repeat each
// play; the one-shot hit and death hold their last pose from 1 on).
HumanoidPose humanoidPose(HumanoidMotion motion, float normalizedTime);
// The pose for the state an animator reports.
inline HumanoidPose humanoidPose(const AnimatorStateInfo& state) {
    return humanoidPose(humanoidMotionOf(state.name), state.normalizedTime);
}

}  // namespace tw

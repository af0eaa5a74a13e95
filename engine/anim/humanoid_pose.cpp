#include "engine/anim/humanoid_pose.h"

#include <algorithm>
#include <cmath>

namespace tw {

namespace {

constexpr float kTau = 6.2831853f;

float cyclePhase(float normalizedTime) {
    return normalizedTime - std::floor(normalizedTime);
}

float smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// A point `forward` of the joint along z at almost full reach, so the limb stays nearly
// straight as it swings (a pendulum) instead of stretching.
Vec3 swung(float side, float forward, float reach, float lift) {
    const float down = std::sqrt(std::max(reach * reach - forward * forward, 0.2f));
    return {side, -down + lift, forward};
}

HumanoidPose idle(float p) {
    HumanoidPose pose;
    const float breath = std::sin(kTau * p);
    pose.chest.x = 2.0f * breath;
    pose.head.x = -1.5f * breath;
    pose.leftHand.x -= 0.03f * breath;
    pose.rightHand.x += 0.03f * breath;
    return pose;
}

// Legs swing opposite each other, each arm with the opposite leg; `stride` is the swing in
// reaches, `lift` how far the forward-swinging foot rises.
HumanoidPose gait(float p, float stride, float lift, float bob) {
    HumanoidPose pose;
    const float s = std::sin(kTau * p);
    const float c = std::cos(kTau * p);
    pose.leftFoot = swung(-0.02f, stride * s, 0.98f, lift * std::max(c, 0.0f));
    pose.rightFoot = swung(0.02f, -stride * s, 0.98f, lift * std::max(-c, 0.0f));
    pose.hipsOffset.y = bob * std::abs(c) - bob;
    pose.hips.y = 4.0f * s;
    pose.chest.y = -7.0f * s;
    pose.leftHand = swung(-0.1f, -0.8f * stride * s, 0.94f, 0.0f);
    pose.rightHand = swung(0.1f, 0.8f * stride * s, 0.94f, 0.0f);
    return pose;
}

HumanoidPose walk(float p) {
    return gait(p, 0.36f, 0.12f, 0.03f);
}

HumanoidPose run(float p) {
    HumanoidPose pose = gait(p, 0.55f, 0.3f, 0.07f);
    const float s = std::sin(kTau * p);
    // Bent arms pumping, the body leaning into the run.
    pose.leftHand = {0.05f, -0.5f, 0.3f - 0.45f * s};
    pose.rightHand = {-0.05f, -0.5f, 0.3f + 0.45f * s};
    pose.spine.x = 10.0f;
    pose.head.x = -6.0f;
    return pose;
}

// Both arms up holding the gun at the shoulder, a kick of recoil at the start of each shot.
HumanoidPose shoot(float p) {
    HumanoidPose pose;
    const float kick = std::exp(-8.0f * cyclePhase(p));
    pose.rightHand = {-0.3f, -0.3f, 0.8f - 0.12f * kick};
    pose.leftHand = {0.55f, -0.2f, 0.95f - 0.12f * kick};
    pose.chest.x = -4.0f * kick;
    pose.chest.y = 8.0f;
    pose.head.x = 3.0f;
    pose.leftFoot = {-0.1f, -0.97f, 0.15f};
    pose.rightFoot = {0.1f, -0.97f, -0.15f};
    return pose;
}

// A lunge with the right hand, the left held up as a guard.
HumanoidPose attack(float p) {
    HumanoidPose pose = shoot(0.5f);
    const float thrust = std::max(std::sin(kTau * cyclePhase(p)), 0.0f);
    pose.rightHand = {-0.1f, -0.4f + 0.15f * thrust, 0.35f + 0.6f * thrust};
    pose.leftHand = {0.35f, -0.45f, 0.45f};
    pose.chest.y = -15.0f * thrust;
    pose.spine.x = 8.0f * thrust;
    return pose;
}

// Knocked back: the chest and head thrown back, arms flung out, then back to standing.
HumanoidPose hit(float t) {
    HumanoidPose pose = idle(0.0f);
    const float k = t >= 1.0f ? 0.0f : std::sin(3.1415927f * std::sqrt(std::max(t, 0.0f)));
    pose.chest.x = -25.0f * k;
    pose.head.x = -20.0f * k;
    pose.hipsOffset.z = -0.1f * k;
    pose.leftHand = lerp(pose.leftHand, Vec3{-0.5f, -0.6f, -0.25f}, k);
    pose.rightHand = lerp(pose.rightHand, Vec3{0.5f, -0.6f, -0.25f}, k);
    pose.leftFoot.z = 0.1f * k;
    return pose;
}

// Falls backwards and lies on the ground, arms and legs spread.
HumanoidPose death(float t) {
    HumanoidPose pose;
    const float e = smooth(t / 0.7f);
    pose.hips.x = -88.0f * e;
    pose.hipsDown = e;
    pose.head.x = 10.0f * e;
    pose.leftHand = lerp(pose.leftHand, Vec3{-0.75f, -0.45f, 0.2f}, e);
    pose.rightHand = lerp(pose.rightHand, Vec3{0.75f, -0.45f, 0.2f}, e);
    pose.leftFoot = lerp(pose.leftFoot, Vec3{-0.25f, -0.95f, 0.0f}, e);
    pose.rightFoot = lerp(pose.rightFoot, Vec3{0.25f, -0.95f, 0.0f}, e);
    return pose;
}

}  // namespace

HumanoidMotion humanoidMotionOf(std::string_view name) {
    struct Entry {
        std::string_view name;
        HumanoidMotion motion;
    };
    static constexpr Entry kNames[] = {
        {"walk", HumanoidMotion::Walk},   {"run", HumanoidMotion::Run},
        {"shoot", HumanoidMotion::Shoot}, {"attack", HumanoidMotion::Attack},
        {"hit", HumanoidMotion::Hit},     {"death", HumanoidMotion::Death},
        {"die", HumanoidMotion::Death},   {"dead", HumanoidMotion::Death},
    };
    for (const Entry& e : kNames) {
        if (e.name == name) return e.motion;
    }
    return HumanoidMotion::Idle;
}

HumanoidPose humanoidPose(HumanoidMotion motion, float normalizedTime) {
    const float p = cyclePhase(normalizedTime);
    const float once = std::clamp(normalizedTime, 0.0f, 1.0f);
    switch (motion) {
        case HumanoidMotion::Walk:
            return walk(p);
        case HumanoidMotion::Run:
            return run(p);
        case HumanoidMotion::Shoot:
            return shoot(p);
        case HumanoidMotion::Attack:
            return attack(p);
        case HumanoidMotion::Hit:
            return hit(once);
        case HumanoidMotion::Death:
            return death(once);
        case HumanoidMotion::Idle:
            break;
    }
    return idle(p);
}

}  // namespace tw

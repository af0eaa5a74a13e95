// HumanoidRig: a character's bones as child objects of its root, for IK goals and for code
// that turns a bone (a chest that aims). Layout, each bone a child of the one before the
// arrow:  root → Hips → Spine → Chest → Head;  Chest → LeftHand, RightHand;
//         Hips → LeftFoot, RightFoot.
// The rig remembers each bone's rest pose (its local pose when built); IK blends from it.
#pragma once

#include <array>
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace tw {

enum class HumanBodyBones : std::uint8_t {
    Hips = 0,
    Spine = 1,
    Chest = 2,
    Head = 3,
    LeftHand = 4,
    RightHand = 5,
    LeftFoot = 6,
    RightFoot = 7,
};
inline constexpr int kHumanBoneCount = 8;

// Rest positions of each bone relative to its parent bone, in metres; the defaults make a
// figure about 1.8 m tall, facing +z, standing on the root's origin.
struct HumanoidRigDef {
    Vec3 hips{0.0f, 1.0f, 0.0f};
    Vec3 spine{0.0f, 0.15f, 0.0f};
    Vec3 chest{0.0f, 0.25f, 0.0f};
    Vec3 head{0.0f, 0.4f, 0.0f};
    Vec3 leftHand{-0.65f, 0.1f, 0.0f};
    Vec3 rightHand{0.65f, 0.1f, 0.0f};
    Vec3 leftFoot{-0.15f, -0.95f, 0.0f};
    Vec3 rightFoot{0.15f, -0.95f, 0.0f};
};

class HumanoidRig : public Component {
public:
    // Makes the bone objects under `root` and a rig component on it, and returns the rig;
    // when `root` already has a rig, returns that one and makes nothing.
    static HumanoidRig& build(GameObject& root, const HumanoidRigDef& def = {});

    // The bone's transform, or nullptr once its object has been destroyed.
    Transform* bone(HumanBodyBones bone) const;
    // The pose the bone was built with, relative to its parent bone.
    Vec3 restLocalPosition(HumanBodyBones bone) const { return rest_[index(bone)].position; }
    Quat restLocalRotation(HumanBodyBones bone) const { return rest_[index(bone)].rotation; }

    // The bone's name, "Chest"; also the name of its object.
    static const char* boneName(HumanBodyBones bone);

private:
    static std::size_t index(HumanBodyBones b) { return static_cast<std::size_t>(b); }
    struct Rest {
        Vec3 position{0.0f};
        Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };
    std::array<Ref<GameObject>, kHumanBoneCount> bones_;
    std::array<Rest, kHumanBoneCount> rest_;
};

}  // namespace tw

/*
 * Builds the eight bone objects of a rig beneath a character's root and hands out their
 * transforms. build works through a table of bones, hanging each on the root or on a bone made
 * earlier, and stores a reference and a rest position under the bone's enum value. bone reads
 * those references later, so it can tell when an object has gone.
 */
#include "engine/anim/humanoid_rig.h"

#include "engine/core/scene.h"

namespace tw {

const char* HumanoidRig::boneName(HumanBodyBones bone) {
    static constexpr const char* kNames[kHumanBoneCount] = {
        "Hips", "Spine", "Chest", "Head", "LeftHand", "RightHand", "LeftFoot", "RightFoot"};
    return kNames[index(bone)];
}

HumanoidRig& HumanoidRig::build(GameObject& root, const HumanoidRigDef& def) {
    if (HumanoidRig* existing = root.getComponent<HumanoidRig>()) return *existing;
    struct Layout {
        HumanBodyBones bone;
        int parent;  // a bone index, or -1 for the root
        Vec3 position;
    };
    // Parents must stand before their children, because the loop reads bones_[parent] as it goes:
    // Chest names 1, so Spine must exist by then.
    const Layout layout[kHumanBoneCount] = {
        {HumanBodyBones::Hips, -1, def.hips},        {HumanBodyBones::Spine, 0, def.spine},
        {HumanBodyBones::Chest, 1, def.chest},       {HumanBodyBones::Head, 2, def.head},
        {HumanBodyBones::LeftHand, 2, def.leftHand}, {HumanBodyBones::RightHand, 2, def.rightHand},
        {HumanBodyBones::LeftFoot, 0, def.leftFoot}, {HumanBodyBones::RightFoot, 0, def.rightFoot},
    };
    HumanoidRig& rig = root.addComponent<HumanoidRig>();
    for (const Layout& l : layout) {
        GameObjectDef bone;
        bone.name = boneName(l.bone);
        bone.layer = root.layer();
        bone.parent = l.parent < 0 ? &root : rig.bones_[static_cast<std::size_t>(l.parent)].get();
        bone.localPosition = l.position;
        rig.bones_[index(l.bone)] = root.scene().create(bone);
        rig.rest_[index(l.bone)].position = l.position;
    }
    return rig;
}

Transform* HumanoidRig::bone(HumanBodyBones bone) const {
    GameObject* g = bones_[index(bone)].get();
    return g ? &g->transform() : nullptr;
}

}  // namespace tw

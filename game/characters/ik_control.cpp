/*
 * Feeds target objects to an animator as hand and foot goals, and turns the chest bone towards an
 * object in the scene. awake() finds the animator, chest and controller that the later callbacks
 * rely on. onAnimatorIK() sets the goals during the animator's pass, while lateUpdate() turns the
 * chest after the animation has posed it.
 */
#include "game/characters/ik_control.h"

#include "engine/anim/animator.h"
#include "engine/core/runtime.h"
#include "game/mission/mission_links.h"

namespace tw {

namespace {

const Vec3 kChestOffset{10.0f, 0.0f, 0.0f};

// With an empty target the goal's position and rotation are left untouched.
void pinGoal(Animator& animator, AvatarIKGoal goal, const Ref<GameObject>& target) {
    if (!target) return;
    animator.setIKPosition(goal, target->transform().position());
    animator.setIKRotation(goal, target->transform().rotation());
}

}  // namespace

void IKControl::awake() {
    GameControler = findMissionController();
    if (player) animator = player->getComponent<Animator>();
    if (rotateSpine && animator) {
        if (Transform* bone = animator->getBoneTransform(HumanBodyBones::Chest))
            chest = bone->gameObject();
        offset = kChestOffset;
    }
}

void IKControl::lateUpdate() {
    if (!rotateSpine || !chest) return;
    // Looked up by name every frame, so the object may appear or be replaced during play; while
    // there is none, the chest keeps its animated pose.
    GameObject* aim = runtime().find("myCube");
    if (!aim) return;
    Transform& bone = chest->transform();
    bone.lookAt(aim->transform().position());
    // Multiplying on the right applies the offset in the chest's own frame, after the look-at. The
    // other order would turn it about the world's axes.
    bone.setRotation(bone.rotation() * quatFromEuler(offset));
}

void IKControl::onAnimatorIK(int /*layerIndex*/) {
    Animator* a = animator.get();
    if (!a || !a->enabled()) return;
    if (!ikActive) {
        a->setIKPositionWeight(AvatarIKGoal::RightHand, 0.0f);
        a->setIKRotationWeight(AvatarIKGoal::RightHand, 0.0f);
        return;
    }
    for (AvatarIKGoal goal : {AvatarIKGoal::RightHand, AvatarIKGoal::LeftHand,
                              AvatarIKGoal::RightFoot, AvatarIKGoal::LeftFoot}) {
        a->setIKPositionWeight(goal, 1.0f);
        a->setIKRotationWeight(goal, 1.0f);
    }
    pinGoal(*a, AvatarIKGoal::LeftHand, IKPoints.leftHand);
    pinGoal(*a, AvatarIKGoal::RightHand, IKPoints.rightHand);
    pinGoal(*a, AvatarIKGoal::RightFoot, IKPoints.rightFoot);
    pinGoal(*a, AvatarIKGoal::LeftFoot, IKPoints.leftFoot);
}

void IKControl::gameOver() {
    if (GameControler) GameControler->gameOverFunc();
}

}  // namespace tw

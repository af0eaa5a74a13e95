/*
 * Builds a jointed figure on a humanoid rig and poses it in two steps each frame. First
 * onAnimatorIK eases shown_ toward the pose of the animator's current state and writes it to the
 * rig's bones; then lateUpdate reads the hand and foot bones back and bends a two-piece limb to
 * reach each one. The bones are the only link between the steps, so a limb also follows a hand or
 * foot that something else moved in between. One limb number, 0 to 3, ties together the joints,
 * lengths, object names, limbs_ entries and end bones.
 */
#include "engine/anim/toy_figure.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/anim/animator.h"
#include "engine/base/assert.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"

namespace tw {

namespace {

// The figure's proportions, in metres: a toy's big head on a short body.
constexpr float kShoulderWidth = 0.3f;  // from the chest's centre to each shoulder
constexpr float kShoulderUp = 0.12f;
constexpr float kHipWidth = 0.14f;
constexpr float kHipDown = -0.04f;
constexpr float kUpperArm = 0.33f;
constexpr float kLowerArm = 0.33f;
constexpr float kUpperLeg = 0.4f;
constexpr float kLowerLeg = 0.38f;
constexpr float kArmRadius = 0.08f;
constexpr float kLegRadius = 0.1f;
constexpr float kLyingHipsHeight = 0.22f;  // the hips' height above the ground when lying
constexpr float kEaseRate = 14.0f;         // how quickly a pose follows its state, per second

// The arms must keep the two lowest numbers, because isArm() tests limb <= kRightArm. The rows of
// kNames in build() and the ends in reachEnds() follow this same order.
constexpr int kLeftArm = 0, kRightArm = 1, kLeftLeg = 2, kRightLeg = 3;

Vec3 jointOf(int limb) {
    switch (limb) {
        case kLeftArm:
            return {-kShoulderWidth, kShoulderUp, 0.0f};
        case kRightArm:
            return {kShoulderWidth, kShoulderUp, 0.0f};
        case kLeftLeg:
            return {-kHipWidth, kHipDown, 0.0f};
        default:
            return {kHipWidth, kHipDown, 0.0f};
    }
}
bool isArm(int limb) {
    return limb <= kRightArm;
}
float upperLength(int limb) {
    return isArm(limb) ? kUpperArm : kUpperLeg;
}
float lowerLength(int limb) {
    return isArm(limb) ? kLowerArm : kLowerLeg;
}
float reachOf(int limb) {
    return upperLength(limb) + lowerLength(limb);
}
// Where the limb's end sits for a pose's hand or foot placement, in its bone's space.
Vec3 endFor(int limb, Vec3 placement) {
    // A placement is in fractions of the reach: the standing left hand (-0.1, -0.95, 0.05) with a
    // reach of 0.66 lands at (-0.3, 0.12, 0) + (-0.066, -0.627, 0.033) = (-0.366, -0.507, 0.033)
    // in the chest's space.
    return jointOf(limb) + placement * reachOf(limb);
}

// Hands and feet come from the default HumanoidPose, so the rest pose and a standing pose place
// them alike. The heights add up from the root: the head is at 0.85 + 0.15 + 0.3 + 0.5 = 1.8, a
// foot at 0.85 - 0.04 - 0.99 * 0.78, about 0.04.
HumanoidRigDef makeRigDef() {
    const HumanoidPose standing;
    HumanoidRigDef def;
    def.hips = {0.0f, 0.85f, 0.0f};
    def.spine = {0.0f, 0.15f, 0.0f};
    def.chest = {0.0f, 0.3f, 0.0f};
    def.head = {0.0f, 0.5f, 0.0f};
    def.leftHand = endFor(kLeftArm, standing.leftHand);
    def.rightHand = endFor(kRightArm, standing.rightHand);
    def.leftFoot = endFor(kLeftLeg, standing.leftFoot);
    def.rightFoot = endFor(kRightLeg, standing.rightFoot);
    return def;
}

// The limbs' mesh, made once and shared by every figure (so they draw in one batch), scaled to
// each limb's size.
const std::shared_ptr<const Mesh>& limbMesh() {
    static const std::shared_ptr<const Mesh> made = Mesh::capsule(0.5f, 2.0f, 12, 3);
    return made;
}

// The rotation that turns `from` onto `to` (both unit length) the shortest way.
Quat fromTo(Vec3 from, Vec3 to) {
    // The quaternion (1 + cos, cross) points along the half-angle rotation, so normalizing it is
    // enough: at 90 degrees it is (1, axis), whose w becomes 0.707. For opposite vectors both
    // terms vanish and leave nothing to normalize, hence the half turn about a fixed axis, chosen
    // so that it is not close to `from`.
    const float d = glm::dot(from, to);
    if (d < -0.9999f) return angleAxis(180.0f, std::abs(from.x) < 0.9f ? kVecRight : kVecUp);
    const Vec3 c = glm::cross(from, to);
    return glm::normalize(Quat(1.0f + d, c.x, c.y, c.z));
}

// A part without a mesh is a bare pivot that other parts hang from.
struct PartDef {
    const char* name;
    GameObject* parent;
    std::shared_ptr<const Mesh> mesh;
    Color color;
    Vec3 position{0.0f};
    Vec3 scale{1.0f};
};

GameObject& part(GameObject& root, const PartDef& p) {
    GameObjectDef def;
    def.name = p.name;
    def.layer = root.layer();
    def.parent = p.parent;
    def.localPosition = p.position;
    def.localScale = p.scale;
    GameObject& g = root.scene().create(def);
    if (p.mesh) {
        Material material;
        material.color = p.color;
        g.addComponent<MeshRenderer>(p.mesh, material);
    }
    return g;
}

// The shared capsule is scaled by the diameter across and half the length along y: an upper arm of
// radius 0.08 and length 0.33 gets (0.16, 0.165, 0.16).
Vec3 limbScale(int limb, float length) {
    const float r = isArm(limb) ? kArmRadius : kLegRadius;
    return {2.0f * r, 0.5f * length, 2.0f * r};
}

}  // namespace

const HumanoidRigDef& ToyFigure::rigDef() {
    static const HumanoidRigDef def = makeRigDef();
    return def;
}

ToyFigure& ToyFigure::build(GameObject& root, const ToyFigureDef& def) {
    // An existing figure keeps its colours; `def` is not applied to it.
    if (ToyFigure* existing = root.getComponent<ToyFigure>()) return *existing;
    HumanoidRig& rig = HumanoidRig::build(root, rigDef());
    GameObject& hips = rig.bone(HumanBodyBones::Hips)->gameObject();
    GameObject& chest = rig.bone(HumanBodyBones::Chest)->gameObject();
    // One row per limb number: upper pivot, lower pivot, upper mesh, lower mesh.
    static constexpr const char* kNames[4][4] = {
        {"LeftUpperArm", "LeftLowerArm", "LeftUpperArmPart", "LeftLowerArmPart"},
        {"RightUpperArm", "RightLowerArm", "RightUpperArmPart", "RightLowerArmPart"},
        {"LeftUpperLeg", "LeftLowerLeg", "LeftUpperLegPart", "LeftLowerLegPart"},
        {"RightUpperLeg", "RightLowerLeg", "RightUpperLegPart", "RightLowerLegPart"}};
    ToyFigure& figure = root.addComponent<ToyFigure>();
    figure.rig_ = rig;
    for (int i = 0; i < 4; ++i) {
        GameObject& bone = isArm(i) ? chest : hips;
        const Color upperColor = isArm(i) ? def.upperArms : def.legs;
        const Color lowerColor = isArm(i) ? def.lowerArms : def.legs;
        Limb& limb = figure.limbs_[static_cast<std::size_t>(i)];
        // Pivots stay at scale 1 and the capsules are separate children, so a capsule's scale
        // never reaches the lower pivot or the pieces below it.
        GameObject& upper = part(root, {kNames[i][0], &bone, nullptr, {}, jointOf(i)});
        GameObject& lower =
            part(root, {kNames[i][1], &upper, nullptr, {}, {0, -upperLength(i), 0}});
        limb.upper = upper;
        limb.lower = lower;
        limb.upperPart = part(root, {kNames[i][2],
                                     &upper,
                                     limbMesh(),
                                     upperColor,
                                     {0, -upperLength(i) / 2, 0},
                                     limbScale(i, upperLength(i))});
        limb.lowerPart = part(root, {kNames[i][3],
                                     &lower,
                                     limbMesh(),
                                     lowerColor,
                                     {0, -lowerLength(i) / 2, 0},
                                     limbScale(i, lowerLength(i))});
    }
    figure.reachEnds();  // the limbs reach the rest pose before the first frame is drawn
    return figure;
}

GameObject& ToyFigure::wear(const ToyPartDef& p) {
    HumanoidRig* rig = rig_.get();
    TW_ASSERT(rig && rig->bone(p.bone), "a toy figure wears parts only on the bones of its rig");
    GameObject& g = part(gameObject(), {p.name, &rig->bone(p.bone)->gameObject(), p.mesh, p.color,
                                        p.position, p.scale});
    // part() has already added a renderer when there is a mesh, so the model counts only without
    // one. With neither, the result is an empty object on the bone.
    if (!p.mesh && p.model) {
        Material material;
        material.color = p.color;
        g.addComponent<MeshRenderer>(p.model, material);
    }
    return g;
}

// Every field of HumanoidPose needs its line here, or it would never reach the bones. Blending
// Euler angles one by one works because the generated poses stay within 88 degrees of zero, far
// from any wrap at 180.
void ToyFigure::blend(HumanoidPose& shown, const HumanoidPose& target, float t) {
    shown.hipsOffset = lerp(shown.hipsOffset, target.hipsOffset, t);
    shown.hipsDown = tw::lerp(shown.hipsDown, target.hipsDown, t);
    shown.hips = lerp(shown.hips, target.hips, t);
    shown.spine = lerp(shown.spine, target.spine, t);
    shown.chest = lerp(shown.chest, target.chest, t);
    shown.head = lerp(shown.head, target.head, t);
    shown.leftHand = lerp(shown.leftHand, target.leftHand, t);
    shown.rightHand = lerp(shown.rightHand, target.rightHand, t);
    shown.leftFoot = lerp(shown.leftFoot, target.leftFoot, t);
    shown.rightFoot = lerp(shown.rightFoot, target.rightFoot, t);
}

bool ToyFigure::drawn() {
    RenderSystem* render = runtime().findSystem<RenderSystem>();
    return render && render->renderer().drawsAnything();
}

// The pose comes from layer 0, whichever layer the call is for.
void ToyFigure::onAnimatorIK(int /*layerIndex*/) {
    const HumanoidRig* rig = rig_.get();
    if (!rig || !drawn()) {
        posed_ = false;  // drawn again, it takes the pose of its state at once
        return;
    }
    const Animator* animator = getComponent<Animator>();
    if (!animator) return;
    const AnimatorStateInfo state = animator->getCurrentAnimatorStateInfo(0);
    motion_ = humanoidMotionOf(state.name);
    const HumanoidPose target = humanoidPose(motion_, state.normalizedTime);
    const float dt = runtime().time().deltaTime();
    // The exponential makes the easing independent of frame rate: two short steps cover as much as
    // one step of their total time. At 60 frames a second t is 1 - exp(-14 / 60), about 0.21. The
    // first pose after a gap uses 1 and so jumps straight to the target.
    blend(shown_, target, posed_ ? 1.0f - std::exp(-kEaseRate * dt) : 1.0f);
    posed_ = true;

    const HumanoidPose& p = shown_;
    if (Transform* hips = rig->bone(HumanBodyBones::Hips)) {
        Vec3 at = rig->restLocalPosition(HumanBodyBones::Hips) + p.hipsOffset;
        // Moves the height from standing to lying by hipsDown: from 0.85, a value of 0.5 gives
        // 0.535 and 1 gives 0.22.
        at.y -= (at.y - kLyingHipsHeight) * std::clamp(p.hipsDown, 0.0f, 1.0f);
        hips->setLocalPosition(at);
        hips->setLocalRotation(quatFromEuler(p.hips));
    }
    const struct {
        HumanBodyBones bone;
        Vec3 euler;
    } turns[] = {{HumanBodyBones::Spine, p.spine},
                 {HumanBodyBones::Chest, p.chest},
                 {HumanBodyBones::Head, p.head}};
    for (const auto& t : turns) {
        if (Transform* bone = rig->bone(t.bone)) bone->setLocalRotation(quatFromEuler(t.euler));
    }
    const struct {
        HumanBodyBones bone;
        int limb;
        Vec3 placement;
    } ends[] = {{HumanBodyBones::LeftHand, kLeftArm, p.leftHand},
                {HumanBodyBones::RightHand, kRightArm, p.rightHand},
                {HumanBodyBones::LeftFoot, kLeftLeg, p.leftFoot},
                {HumanBodyBones::RightFoot, kRightLeg, p.rightFoot}};
    // Only positions are written here; the limbs are turned to meet them later, in bend().
    for (const auto& e : ends) {
        if (Transform* bone = rig->bone(e.bone))
            bone->setLocalPosition(endFor(e.limb, e.placement));
    }
}

// Places the elbow or knee by the law of cosines on the triangle of upper length a, lower length b
// and distance d. `end` must be in the space of the bone the limb hangs from. For an arm with a =
// b = 0.33 and d = 0.4, cosAngle is 0.606, so the elbow lies 0.2 along the line and 0.26 out to
// the side.
void ToyFigure::bend(Limb& limb, int index, Vec3 end) {
    GameObject* upper = limb.upper.get();
    GameObject* lower = limb.lower.get();
    if (!upper || !lower) return;
    const Vec3 joint = jointOf(index);
    const Vec3 toEnd = end - joint;
    const float distance = glm::length(toEnd);
    const float reach = reachOf(index);
    // Out of reach (an IK goal far off): the limb stretches, toy-like, so it stays attached.
    const float stretch = std::max(distance / (reach * 0.999f), 1.0f);
    // Both pieces grow by the same factor, and the 0.999 leaves a little slack so that the
    // triangle still closes: at distance 1.0 an arm stretches by 1.517 to a total of 1.001.
    const float a = upperLength(index) * stretch;
    const float b = lowerLength(index) * stretch;
    const Vec3 along = distance > 1e-5f ? toEnd / distance : Vec3{0.0f, -1.0f, 0.0f};
    // An end right on the joint would otherwise divide by zero. The clamp below covers ends nearer
    // than the difference of the two lengths, where no triangle exists.
    const float d = std::max(distance, 1e-4f);
    const float cosAngle = std::clamp((a * a + d * d - b * b) / (2.0f * a * d), -1.0f, 1.0f);
    // Elbows bend backwards and out, knees forwards.
    const float side = index == kLeftArm ? -1.0f : 1.0f;
    const Vec3 hint = isArm(index) ? Vec3{0.4f * side, -0.5f, -1.0f} : Vec3{0.0f, 0.0f, 1.0f};
    // Keeps only the part of the hint at right angles to the limb. For a left arm hanging straight
    // down, (-0.4, -0.5, -1) becomes (-0.4, 0, -1).
    Vec3 bendWay = hint - along * glm::dot(hint, along);
    const float bendLength = glm::length(bendWay);
    bendWay = bendLength > 1e-4f ? bendWay / bendLength : Vec3{0.0f, 0.0f, 1.0f};
    const Vec3 elbow = joint + along * (a * cosAngle) +
                       bendWay * (a * std::sqrt(std::max(1.0f - cosAngle * cosAngle, 0.0f)));
    const Vec3 down{0.0f, -1.0f, 0.0f};
    const Quat upperTurn = fromTo(down, glm::normalize(elbow - joint));
    const Vec3 forearm = end - elbow;
    const float forearmLength = glm::length(forearm);
    const Quat lowerTurn =
        forearmLength > 1e-5f ? fromTo(down, forearm / forearmLength) : upperTurn;
    upper->transform().setLocalRotation(upperTurn);
    // The lower pivot is a child of the upper one, so the upper turn is taken out of its rotation.
    lower->transform().setLocalRotation(glm::inverse(upperTurn) * lowerTurn);
    // Lengths are rewritten only when the stretch changes; the initial 1 matches the lengths that
    // build() used.
    if (std::abs(stretch - limb.stretch) > 1e-4f) {
        limb.stretch = stretch;
        lower->transform().setLocalPosition({0.0f, -a, 0.0f});
        if (GameObject* p = limb.upperPart.get()) {
            p->transform().setLocalPosition({0.0f, -a / 2, 0.0f});
            p->transform().setLocalScale(limbScale(index, a));
        }
        if (GameObject* p = limb.lowerPart.get()) {
            p->transform().setLocalPosition({0.0f, -b / 2, 0.0f});
            p->transform().setLocalScale(limbScale(index, b));
        }
    }
}

// Must run after the IK pass, so that the hand and foot bones are final for the frame.
void ToyFigure::lateUpdate() {
    if (drawn()) reachEnds();
}

// A hand or foot bone shares its parent with the limb's upper pivot, so its local position can go
// to bend() unconverted. A limb whose end bone is gone keeps its last shape.
void ToyFigure::reachEnds() {
    const HumanoidRig* rig = rig_.get();
    if (!rig) return;
    const HumanBodyBones ends[4] = {HumanBodyBones::LeftHand, HumanBodyBones::RightHand,
                                    HumanBodyBones::LeftFoot, HumanBodyBones::RightFoot};
    for (int i = 0; i < 4; ++i) {
        if (const Transform* bone = rig->bone(ends[i]))
            bend(limbs_[static_cast<std::size_t>(i)], i, bone->localPosition());
    }
}

}  // namespace tw

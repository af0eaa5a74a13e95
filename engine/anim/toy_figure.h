// ToyFigure: a humanoid drawn as a jointed toy — upper and lower arms and legs, primitives on
// the bones of its HumanoidRig — that shows what its animator plays (HumanoidPose: walk, run,
// shoot, hit, death). What the figure wears on its bones (a head, a body, a hat, hands, shoes)
// is the caller's: each part is a mesh fixed on a bone with wear().
//
// Each frame, in the animator's IK pass, the figure eases its bones toward the pose of the
// current state (so IK goals set by other components still win for the hands and feet);
// in lateUpdate each arm and leg bends at its elbow or knee to reach its hand or foot bone.
// Where nothing is drawn (a headless run, the balance report) nobody sees a pose: the bones
// and limbs keep the rest pose, and a figure drawn again takes its state's pose at once.
// Everything is done in the bones' local spaces: a few dozen figures cost little. The parts
// are plain MeshRenderers, so the renderer draws them with everything else, batched.
//
//   ToyFigure& figure = ToyFigure::build(troop, {.upperArms = kEnemyRed});
//   figure.wear({.name = "Face", .bone = HumanBodyBones::Head, .mesh = head, .color = skin});
//   troop.addComponent<Animator>(controller);  // uses the figure's rig
#pragma once

#include <array>
#include <memory>

#include "engine/anim/humanoid_pose.h"
#include "engine/anim/humanoid_rig.h"
#include "engine/core/color.h"
#include "engine/core/component.h"

namespace tw {

class LazyMesh;
class Mesh;

// The colours of the jointed limbs.
struct ToyFigureDef {
    Color upperArms{0.2f, 0.55f, 0.3f, 1.0f};  // sleeves
    Color lowerArms{1.0f, 0.82f, 0.66f, 1.0f};
    Color legs{0.2f, 0.25f, 0.35f, 1.0f};
};

// A part the figure wears: `mesh` (or `model`, a mesh made on first draw) in `color` on `bone`,
// placed in the bone's local space.
struct ToyPartDef {
    const char* name = "Part";
    HumanBodyBones bone = HumanBodyBones::Chest;
    std::shared_ptr<const Mesh> mesh{};
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    Vec3 position{0.0f};
    Vec3 scale{1.0f};
    std::shared_ptr<const LazyMesh> model{};  // drawn when `mesh` is null
};

class ToyFigure : public Behaviour {
public:
    // Builds the rig (unless `root` has one) and the jointed limbs under `root`, and adds the
    // figure; when `root` already has a figure, returns it and makes nothing. The figure
    // stands on the root's origin facing +z, its head's centre 1.8 m up.
    static ToyFigure& build(GameObject& root, const ToyFigureDef& def = {});
    // Makes the part (an object under its bone, on the root's layer, with a MeshRenderer when
    // it has a mesh) and returns it; it lives as long as the bone.
    GameObject& wear(const ToyPartDef& part);
    // The rig a figure builds: call with it when the rig must exist before the figure.
    static const HumanoidRigDef& rigDef();

    // The pose the bones were last eased toward, and the motion it shows.
    const HumanoidPose& pose() const { return shown_; }
    HumanoidMotion motion() const { return motion_; }

    void onAnimatorIK(int layerIndex) override;
    void lateUpdate() override;

private:
    struct Limb {
        Ref<GameObject> upper;  // pivot at the shoulder or hip
        Ref<GameObject> lower;  // pivot at the elbow or knee
        Ref<GameObject> upperPart;
        Ref<GameObject> lowerPart;
        float stretch = 1.0f;  // the parts' last length scale
    };
    bool drawn();
    void reachEnds();
    void bend(Limb& limb, int index, Vec3 end);
    static void blend(HumanoidPose& shown, const HumanoidPose& target, float amount);

    Ref<HumanoidRig> rig_;
    std::array<Limb, 4> limbs_;  // left arm, right arm, left leg, right leg
    HumanoidPose shown_;
    HumanoidMotion motion_ = HumanoidMotion::Idle;
    bool posed_ = false;
};

}  // namespace tw

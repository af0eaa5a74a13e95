// ToyFigure: a humanoid drawn as a jointed toy — a big round head, a torso, upper and lower
// arms and legs, hands and shoes, all primitives on the bones of its HumanoidRig — that
// shows what its animator plays (HumanoidPose: walk, run, shoot, hit, death).
//
// Each frame, in the animator's IK pass, the figure eases its bones toward the pose of the
// current state (so IK goals set by other components still win for the hands and feet);
// in lateUpdate each arm and leg bends at its elbow or knee to reach its hand or foot bone.
// Everything is done in the bones' local spaces: a few dozen figures cost little. The parts
// are plain MeshRenderers, so the renderer draws them with everything else, batched.
//
//   ToyFigure::build(troop, {.body = kEnemyRed, .headgear = ToyHeadgear::Helmet});
//   troop.addComponent<Animator>(controller);  // uses the figure's rig
#pragma once

#include <array>
#include <cstdint>

#include "engine/anim/humanoid_pose.h"
#include "engine/anim/humanoid_rig.h"
#include "engine/core/color.h"
#include "engine/core/component.h"

namespace tw {

enum class ToyHeadgear : std::uint8_t { None, Cap, Helmet };

// What a figure looks like. Enemies and friends differ in shape as well as colour (a square
// body and an angular helmet, or a round body and a cap), so a child who cannot tell red
// from green still tells them apart.
struct ToyFigureDef {
    Color body{0.2f, 0.55f, 0.3f, 1.0f};   // torso and sleeves
    Color legs{0.2f, 0.25f, 0.35f, 1.0f};  // trousers
    Color skin{1.0f, 0.82f, 0.66f, 1.0f};  // head and hands
    Color headgearColor{0.95f, 0.85f, 0.2f, 1.0f};
    ToyHeadgear headgear = ToyHeadgear::Cap;
    bool squareBody = false;  // a box torso instead of a round one
    bool carriesGun = false;  // a rifle in the right hand
};

class ToyFigure : public Behaviour {
public:
    // Builds the rig (unless `root` has one) and the figure's parts under `root`, and adds the
    // figure; when `root` already has a figure, returns it and makes nothing. The figure
    // stands on the root's origin facing +z, its head's centre 1.8 m up.
    static ToyFigure& build(GameObject& root, const ToyFigureDef& def = {});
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
    void bend(Limb& limb, int index, Vec3 end);
    static void blend(HumanoidPose& shown, const HumanoidPose& target, float amount);

    Ref<HumanoidRig> rig_;
    std::array<Limb, 4> limbs_;  // left arm, right arm, left leg, right leg
    HumanoidPose shown_;
    HumanoidMotion motion_ = HumanoidMotion::Idle;
    bool posed_ = false;
};

}  // namespace tw

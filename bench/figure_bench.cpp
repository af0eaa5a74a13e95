// A frame of 50 walking toy figures (pose, bent limbs and their parts handed to the renderer)
// against the same 50 figures, animators and parts posed by a plain loop: the walk pose at
// each animator's time eased in, written onto the bones, and each arm and leg bent at its
// elbow or knee to reach its hand or foot by the law of cosines.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller_builder.h"
#include "engine/anim/humanoid_pose.h"
#include "engine/anim/humanoid_rig.h"
#include "engine/anim/toy_figure.h"
#include "engine/core/runtime.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "game/characters/figure_look.h"

namespace {

constexpr int kFigures = 50;
constexpr float kFrame = 1.0f / 60.0f;

tw::RuntimeDef benchDef() {
    tw::RuntimeDef def;
    def.dataFolder = std::filesystem::temp_directory_path() / "tidewatch-bench";
    return def;
}

std::shared_ptr<const tw::AnimatorController> walking() {
    tw::AnimatorControllerBuilder b;
    b.addState({.name = "walk", .length = 1.0f, .loop = true});
    return b.build();
}

// The rotation that turns unit `from` onto unit `to` the shortest way (not quite opposite).
tw::Quat turnOnto(tw::Vec3 from, tw::Vec3 to) {
    const tw::Vec3 c = glm::cross(from, to);
    return glm::normalize(tw::Quat(1.0f + glm::dot(from, to), c.x, c.y, c.z));
}

// One figure as the plain loop sees it: its animator, its bones, and its limbs' pivots with
// the lengths and bend hints they were built with.
struct PlainFigure {
    struct Limb {
        tw::Transform* upper;  // pivot at the shoulder or hip
        tw::Transform* lower;  // pivot at the elbow or knee
        tw::Transform* end;    // the hand or foot bone
        float upperLength, lowerLength;
        tw::Vec3 hint;  // the way the elbow or knee bends
    };
    const tw::Animator* animator;
    tw::Transform *hips, *spine, *chest, *head;
    tw::Vec3 hipsRest;
    std::array<Limb, 4> limbs;
    tw::HumanoidPose shown;
};

PlainFigure plainFigure(tw::GameObject& root) {
    const tw::HumanoidRig& rig = *root.getComponent<tw::HumanoidRig>();
    using B = tw::HumanBodyBones;
    PlainFigure f{.animator = root.getComponent<tw::Animator>(),
                  .hips = rig.bone(B::Hips),
                  .spine = rig.bone(B::Spine),
                  .chest = rig.bone(B::Chest),
                  .head = rig.bone(B::Head),
                  .hipsRest = rig.restLocalPosition(B::Hips),
                  .limbs = {},
                  .shown = {}};
    const struct {
        const char *upper, *lower;
        B end;
        tw::Transform* on;
        tw::Vec3 hint;
    } limbs[4] = {{"LeftUpperArm", "LeftLowerArm", B::LeftHand, f.chest, {-0.4f, -0.5f, -1.0f}},
                  {"RightUpperArm", "RightLowerArm", B::RightHand, f.chest, {0.4f, -0.5f, -1.0f}},
                  {"LeftUpperLeg", "LeftLowerLeg", B::LeftFoot, f.hips, {0.0f, 0.0f, 1.0f}},
                  {"RightUpperLeg", "RightLowerLeg", B::RightFoot, f.hips, {0.0f, 0.0f, 1.0f}}};
    for (int i = 0; i < 4; ++i) {
        tw::Transform* upper = limbs[i].on->find(limbs[i].upper);
        tw::Transform* lower = upper->find(limbs[i].lower);
        // Each limb's part hangs half its length below its pivot.
        const float lowerLength = -2.0f * lower->child(0).localPosition().y;
        f.limbs[static_cast<std::size_t>(i)] = {upper,
                                                lower,
                                                rig.bone(limbs[i].end),
                                                -lower->localPosition().y,
                                                lowerLength,
                                                glm::normalize(limbs[i].hint)};
    }
    return f;
}

// Bends a limb so that its lower end reaches its hand or foot bone (in the same space).
void bendPlainly(PlainFigure::Limb& limb) {
    const tw::Vec3 joint = limb.upper->localPosition();
    const tw::Vec3 toEnd = limb.end->localPosition() - joint;
    const float a = limb.upperLength, b = limb.lowerLength;
    const float d = std::clamp(glm::length(toEnd), 1e-4f, (a + b) * 0.999f);
    const tw::Vec3 along = toEnd / glm::length(toEnd);
    const float cosAngle = std::clamp((a * a + d * d - b * b) / (2.0f * a * d), -1.0f, 1.0f);
    const tw::Vec3 bendWay = glm::normalize(limb.hint - along * glm::dot(limb.hint, along));
    const tw::Vec3 elbow =
        joint + along * (a * cosAngle) + bendWay * (a * std::sqrt(1.0f - cosAngle * cosAngle));
    const tw::Vec3 down{0.0f, -1.0f, 0.0f};
    const tw::Quat upperTurn = turnOnto(down, glm::normalize(elbow - joint));
    const tw::Quat lowerTurn = turnOnto(down, glm::normalize(joint + toEnd - elbow));
    limb.upper->setLocalRotation(upperTurn);
    limb.lower->setLocalRotation(glm::inverse(upperTurn) * lowerTurn);
}

// Poses every figure in one pass after the animators have played.
class PlainPoser : public tw::Behaviour {
public:
    void lateUpdate() override {
        const float ease = 1.0f - std::exp(-14.0f * tw::time().deltaTime());
        for (PlainFigure& f : figures) {
            const tw::HumanoidPose target =
                tw::humanoidPose(tw::HumanoidMotion::Walk,
                                 f.animator->getCurrentAnimatorStateInfo(0).normalizedTime);
            tw::HumanoidPose& p = f.shown;
            p.hipsOffset = tw::lerp(p.hipsOffset, target.hipsOffset, ease);
            p.hips = tw::lerp(p.hips, target.hips, ease);
            p.spine = tw::lerp(p.spine, target.spine, ease);
            p.chest = tw::lerp(p.chest, target.chest, ease);
            p.head = tw::lerp(p.head, target.head, ease);
            p.leftHand = tw::lerp(p.leftHand, target.leftHand, ease);
            p.rightHand = tw::lerp(p.rightHand, target.rightHand, ease);
            p.leftFoot = tw::lerp(p.leftFoot, target.leftFoot, ease);
            p.rightFoot = tw::lerp(p.rightFoot, target.rightFoot, ease);
            f.hips->setLocalPosition(f.hipsRest + p.hipsOffset);
            f.hips->setLocalRotation(tw::quatFromEuler(p.hips));
            f.spine->setLocalRotation(tw::quatFromEuler(p.spine));
            f.chest->setLocalRotation(tw::quatFromEuler(p.chest));
            f.head->setLocalRotation(tw::quatFromEuler(p.head));
            const tw::Vec3 placements[4] = {p.leftHand, p.rightHand, p.leftFoot, p.rightFoot};
            for (std::size_t i = 0; i < 4; ++i) {
                PlainFigure::Limb& limb = f.limbs[i];
                const float reach = limb.upperLength + limb.lowerLength;
                limb.end->setLocalPosition(limb.upper->localPosition() + placements[i] * reach);
                bendPlainly(limb);
            }
        }
    }
    std::vector<PlainFigure> figures;
};

// Takes every draw and keeps nothing: figures are posed only where frames are drawn, and both
// cases hand the same parts to it.
class DiscardingRenderer final : public tw::Renderer {
public:
    void beginFrame(const tw::FrameView& /*view*/) override {}
    void drawMesh(const tw::Mesh& /*mesh*/, const tw::Mat4& /*localToWorld*/,
                  const tw::Material& /*material*/) override {}
    void drawInstances(const tw::Mesh& /*mesh*/, std::span<const tw::Mat4> /*localToWorld*/,
                       std::span<const tw::Color> /*colors*/,
                       const tw::Material& /*material*/) override {}
    void drawLine(std::span<const tw::Vec3> /*worldPoints*/,
                  const tw::LineStyle& /*style*/) override {}
    void endFrame() override {}
};

void run(benchmark::State& state, bool plain) {
    tw::Runtime rt(benchDef());
    rt.system<tw::RenderSystem>().setRenderer(std::make_unique<DiscardingRenderer>());
    const auto controller = walking();
    std::vector<tw::GameObject*> roots;
    for (int i = 0; i < kFigures; ++i) {
        tw::GameObject& g = rt.activeScene().create("troop");
        g.transform().setPosition(
            {static_cast<float>(i % 10) * 2.0f, 0.0f, static_cast<float>(i / 10) * 2.0f});
        tw::buildFigure(g, {.squareBody = i % 2 == 0, .carriesGun = true});
        g.addComponent<tw::Animator>(controller).setSpeed(0.8f + 0.01f * static_cast<float>(i));
        roots.push_back(&g);
    }
    if (plain) {
        auto& poser = rt.activeScene().create("poser").addComponent<PlainPoser>();
        for (tw::GameObject* g : roots) {
            poser.figures.push_back(plainFigure(*g));
            tw::destroy(*g->getComponent<tw::ToyFigure>());
        }
    }
    rt.step(kFrame);
    for (auto _ : state)
        rt.step(kFrame);
    state.SetItemsProcessed(state.iterations() * kFigures);
}

void BM_ToyFigures(benchmark::State& state) {
    run(state, false);
}
BENCHMARK(BM_ToyFigures);

void BM_ToyFigures_Baseline(benchmark::State& state) {
    run(state, true);
}
BENCHMARK(BM_ToyFigures_Baseline);

}  // namespace

BENCHMARK_MAIN();

/*
 * Dresses a toy figure by hanging coloured meshes and ready-made models on its bones.
 * buildFigure() has ToyFigure::build make the figure with its limb colours, then wearBody(),
 * wearHead() and wearHandsAndFeet() add the parts that the FigureLook asks for. All three take
 * their simple shapes from one shared set of meshes and vary them by colour, offset and scale.
 */
#include "game/characters/figure_look.h"

#include <memory>

#include "engine/core/game_object.h"
#include "engine/render/mesh.h"
#include "game/models/figures.h"

namespace tw {

namespace {

constexpr float kHeadRadius = 0.3f;  // a toy's big head on a short body, in metres

// The parts' meshes, made once and shared by every figure (so they draw in a few batches).
struct Meshes {
    std::shared_ptr<const Mesh> head = Mesh::sphere(kHeadRadius, 18, 12);
    // Radius 0.5 makes the ball 1 across, so a part's scale is also its size: an eye scaled by
    // 0.09 is 0.09 wide.
    std::shared_ptr<const Mesh> ball = Mesh::sphere(0.5f, 10, 6);  // hands, eyes, caps
    std::shared_ptr<const Mesh> block = Mesh::box();               // scaled to size
    std::shared_ptr<const Mesh> torso = Mesh::capsule(0.27f, 0.8f, 16, 4);
};
const Meshes& meshes() {
    // Built on the first call and kept until the program ends; later calls hand out the same
    // meshes, which is what lets figures share them.
    static const Meshes made;
    return made;
}

void wearBody(ToyFigure& f, const FigureLook& look) {
    const Meshes& m = meshes();
    constexpr HumanBodyBones kChest = HumanBodyBones::Chest;
    if (look.squareBody) {
        f.wear({"Torso", kChest, m.block, look.body, {0, -0.12f, 0}, {0.6f, 0.72f, 0.38f}});
        // Slightly wider and deeper than the torso (0.62 against 0.6, 0.4 against 0.38), so the
        // belt stands out 0.01 on each side instead of sharing the torso's faces.
        f.wear({"Belt", kChest, m.block, look.legs, {0, -0.42f, 0}, {0.62f, 0.1f, 0.4f}});
    } else {
        // The capsule is made at its final size, so no scale is given, unlike the box.
        f.wear({"Torso", kChest, m.torso, look.body, {0, -0.15f, 0}});
    }
    // Alpha alone decides whether there is a sash; a colour with alpha 0 adds no part.
    if (look.sash.a > 0.0f) {
        // Must be larger than what it wraps: 0.63 by 0.41 clears the box torso and belt, and 0.57
        // clears the round torso, which is 0.54 across.
        f.wear({"Sash",
                kChest,
                m.block,
                look.sash,
                {0, -0.1f, 0.0f},
                look.squareBody ? Vec3{0.63f, 0.14f, 0.41f} : Vec3{0.57f, 0.14f, 0.57f}});
    }
}

void wearHead(ToyFigure& f, const FigureLook& look) {
    const Meshes& m = meshes();
    constexpr HumanBodyBones kHead = HumanBodyBones::Head;
    f.wear({"Face", kHead, m.head, look.skin});
    const Color eyes{0.12f, 0.1f, 0.1f, 1.0f};
    // The eye's centre lies about 0.284 from the head's centre, just inside the 0.3 radius. With
    // its own radius of 0.045 it reaches 0.329, so it shows as a small bump on the +z side, the
    // face.
    f.wear({"LeftEye", kHead, m.ball, eyes, {-0.11f, 0.03f, 0.26f}, Vec3{0.09f}});
    f.wear({"RightEye", kHead, m.ball, eyes, {0.11f, 0.03f, 0.26f}, Vec3{0.09f}});
    const Color hat = look.headgearColor;
    switch (look.headgear) {
        case Headgear::Helmet:
            // A faceted dome with a broad rim over the brow: an enemy's silhouette.
            f.wear({.name = "Helmet", .bone = kHead, .color = hat, .model = models::helmet()});
            break;
        case Headgear::Cap:
            f.wear({.name = "Cap", .bone = kHead, .color = hat, .model = models::cap()});
            break;
        case Headgear::Bandana:
            f.wear({.name = "Bandana", .bone = kHead, .color = hat, .model = models::bandana()});
            break;
        case Headgear::SunHat:
            f.wear({.name = "SunHat", .bone = kHead, .model = models::sunHat()});
            break;
        case Headgear::None:
            break;
    }
}

// The rifle and the knife are separate choices on the same hand bone, so a look with both flags
// set puts both there.
void wearHandsAndFeet(ToyFigure& f, const FigureLook& look) {
    const Meshes& m = meshes();
    f.wear({"LeftMitt", HumanBodyBones::LeftHand, m.ball, look.skin, {}, Vec3{0.19f}});
    f.wear({"RightMitt", HumanBodyBones::RightHand, m.ball, look.skin, {}, Vec3{0.19f}});
    constexpr HumanBodyBones kHand = HumanBodyBones::RightHand;
    if (look.carriesGun)
        f.wear({.name = "Rifle",
                .bone = kHand,
                .position = {0, 0.04f, -0.1f},
                .model = models::troopRifle()});
    if (look.carriesKnife)
        f.wear({.name = "Knife",
                .bone = kHand,
                .position = {0, 0.02f, 0.02f},
                .model = models::knife()});
    // The shoes follow the trousers' colour at 60 percent: the default legs (0.2, 0.25, 0.35) give
    // (0.12, 0.15, 0.21). Alpha is set to 1 whatever the legs have.
    const Color shoes{Vec3(look.legs) * 0.6f, 1.0f};
    // The offset moves the shoe towards the toes: 0.32 long and centred at 0.06, it runs from
    // -0.10 behind the bone to 0.22 in front.
    const Vec3 shoeAt{0, 0.02f, 0.06f}, shoeSize{0.18f, 0.12f, 0.32f};
    f.wear({"LeftShoe", HumanBodyBones::LeftFoot, m.block, shoes, shoeAt, shoeSize});
    f.wear({"RightShoe", HumanBodyBones::RightFoot, m.block, shoes, shoeAt, shoeSize});
}

}  // namespace

ToyFigure& buildFigure(GameObject& root, const FigureLook& look) {
    // Keeps a second call from adding a second set of parts; `look` is then ignored.
    if (ToyFigure* existing = root.getComponent<ToyFigure>()) return *existing;
    ToyFigure& figure =
        ToyFigure::build(root, {.upperArms = look.body, .lowerArms = look.skin, .legs = look.legs});
    wearBody(figure, look);
    wearHead(figure, look);
    wearHandsAndFeet(figure, look);
    return figure;
}

}  // namespace tw

/*
 * Builds headgear and hand-held items as small meshes, one private builder for each. A builder
 * lays out its shapes around the origin of the bone that carries the item, so moving the origin
 * shifts the item on the wearer. Each public function wraps its builder with lazyModel in a
 * function-local static, so it is set up on the first call and all wearers share it.
 */
#include "game/models/figures.h"

#include "game/models/model_kit.h"

namespace tw::models {

namespace {

using namespace paint;

std::shared_ptr<const Mesh> buildHelmet() {
    MeshBuilder b;
    // Points are (radius, height), running from the axis over the dome and rim and back to the
    // axis, which closes the underside. In the placement below, the right-hand turn acts first:
    // 22.5 degrees is half of one of the 8 sides. Swapping the factors would make the helmet lean
    // sideways.
    const Vec2 dome[] = {{0.0f, 0.37f},  {0.2f, 0.35f},  {0.31f, 0.25f}, {0.35f, 0.11f},
                         {0.43f, 0.05f}, {0.43f, 0.01f}, {0.0f, 0.01f}};
    // A flat face forward, tipped back a little.
    b.revolve(dome, 8, kColorWhite,
              place({0, 0.02f, -0.02f}, {-8, 0, 0}) * place({}, {0, 22.5f, 0}));
    return b.build({.smoothDegrees = 0.0f, .occlusion = 0.0f});
}

std::shared_ptr<const Mesh> buildCap() {
    MeshBuilder b;
    // The outer points must stay beyond the head's 0.3 m radius or the head shows through: the
    // lowest, (0.31, 0.09), is 0.32 m from the centre.
    const Vec2 crown[] = {
        {0.0f, 0.34f}, {0.17f, 0.32f}, {0.28f, 0.22f}, {0.31f, 0.09f}, {0.0f, 0.09f}};
    b.revolve(crown, 12, kColorWhite);
    b.box({0.36f, 0.04f, 0.22f}, kColorWhite, place({0, 0.1f, 0.32f}, {-6, 0, 0}), 0.015f);
    b.sphere(0.04f, 6, 4, kColorWhite, place({0, 0.34f, 0}));
    // Twelve sides meet at 30 degrees, under the 40 degree limit, so the crown shades as round,
    // while the helmet's limit of 0 keeps its facets.
    return b.build({.smoothDegrees = 40.0f, .occlusion = 0.0f});
}

std::shared_ptr<const Mesh> buildBandana() {
    MeshBuilder b;
    const Vec2 cloth[] = {
        {0.0f, 0.33f}, {0.18f, 0.31f}, {0.29f, 0.22f}, {0.32f, 0.06f}, {0.0f, 0.06f}};
    b.revolve(cloth, 10, kColorWhite);
    b.sphere(0.07f, 6, 4, kColorWhite, place({0, 0.12f, -0.32f}));
    for (float side : {-1.0f, 1.0f})
        b.box({0.07f, 0.2f, 0.03f}, kColorWhite,
              place({side * 0.05f, 0.02f, -0.36f}, {25, 0, side * 20.0f}), 0.01f);
    return b.build({.smoothDegrees = 40.0f, .occlusion = 0.0f});
}

std::shared_ptr<const Mesh> buildSunHat() {
    MeshBuilder b;
    b.cylinder(0.5f, 0.03f, 16, kStraw, place({0, 0.14f, 0}));
    b.cone(0.28f, 0.22f, 0.22f, 14, kStraw, place({0, 0.26f, 0}));
    // The ribbon's outer radius, 0.29, exceeds the crown's widest, 0.28, so it shows all round;
    // its lower edge at 0.155 rests on the brim's top.
    b.tube(0.265f, 0.29f, 0.07f, 14, Color{1.0f, 0.36f, 0.72f, 1.0f}, place({0, 0.19f, 0}));
    return b.build({.smoothDegrees = 40.0f, .occlusion = 0.0f});
}

std::shared_ptr<const Mesh> buildTroopRifle() {
    MeshBuilder b;
    const Vec2 stock[] = {{-0.06f, -0.18f}, {0.05f, -0.05f}, {0.05f, 0.03f}, {-0.04f, 0.04f}};
    sideView(b, stock, 0.06f, kDarkWood);
    b.box({0.07f, 0.09f, 0.3f}, kGunMetal, place({0, 0.02f, 0.18f}), 0.01f);
    b.box({0.05f, 0.12f, 0.05f}, kGunMetal, place({0, -0.07f, 0.24f}, {15, 0, 0}), 0.01f);
    rod(b, {0, 0.03f, 0.33f}, {0, 0.03f, 0.62f}, 0.018f, 6, kGunMetal);
    return b.build({.smoothDegrees = 30.0f, .occlusion = 0.0f});
}

std::shared_ptr<const Mesh> buildKnife() {
    MeshBuilder b;
    b.box({0.045f, 0.05f, 0.13f}, kDarkWood, place({0, 0, 0.0f}), 0.01f);
    b.box({0.12f, 0.02f, 0.025f}, kSteel, place({0, 0, 0.075f}));
    // The blade starts at 0.085, just inside the guard's front face at 0.0875, so no gap shows.
    // With the two turns below, the tip (0, 0.34) ends up at y = 0, z = 0.34; in the other order
    // the blade would point sideways.
    const Vec2 blade[] = {{0.0f, 0.085f}, {0.03f, 0.085f},  {0.025f, 0.25f},
                          {0.0f, 0.34f},  {-0.012f, 0.25f}, {-0.012f, 0.085f}};
    // Its outline in (y, z), pushed thin across x: laid flat pointing ahead, then stood on
    // its edge.
    b.extrude(blade, 0.012f, Color{0.88f, 0.9f, 0.94f, 1.0f},
              place({}, {0, 0, 90}) * place({}, {90, 0, 0}));
    return b.build({.smoothDegrees = 0.0f, .occlusion = 0.0f});
}

}  // namespace

const std::shared_ptr<const LazyMesh>& helmet() {
    static const auto made = lazyModel(&buildHelmet);
    return made;
}
const std::shared_ptr<const LazyMesh>& cap() {
    static const auto made = lazyModel(&buildCap);
    return made;
}
const std::shared_ptr<const LazyMesh>& bandana() {
    static const auto made = lazyModel(&buildBandana);
    return made;
}
const std::shared_ptr<const LazyMesh>& sunHat() {
    static const auto made = lazyModel(&buildSunHat);
    return made;
}
const std::shared_ptr<const LazyMesh>& troopRifle() {
    static const auto made = lazyModel(&buildTroopRifle);
    return made;
}
const std::shared_ptr<const LazyMesh>& knife() {
    static const auto made = lazyModel(&buildKnife);
    return made;
}

}  // namespace tw::models

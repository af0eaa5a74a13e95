#include "game/models/boats.h"

#include <array>

#include "game/models/model_kit.h"

namespace tw::models {

namespace {

using namespace paint;

constexpr Color kLightDeck{0.82f, 0.83f, 0.85f, 1.0f};
constexpr Color kEnemyDeck{0.36f, 0.34f, 0.36f, 1.0f};
constexpr Color kEnemyBottom{0.45f, 0.1f, 0.08f, 1.0f};

// A window or a porthole: a dark pane a hair proud of the wall it is on.
void pane(MeshBuilder& b, Vec3 centre, Vec3 size) {
    b.box(size, kGlass, place(centre), 0.01f);
}

// An outboard motor hanging on a transom at `at` (its head's centre): a cowl, a leg into the
// water and a white stripe.
void outboard(MeshBuilder& b, Vec3 at, Color cowl) {
    b.box({0.36f, 0.5f, 0.5f}, cowl, place(at), 0.08f);
    b.box({0.38f, 0.08f, 0.52f}, kWhite, place(at + Vec3{0, 0.08f, 0}), 0.02f);
    b.box({0.14f, 0.8f, 0.22f}, kGunMetal, place(at + Vec3{0, -0.6f, 0.05f}), 0.03f);
}

// A rubber tyre hung on a hull's side as a fender, its axis across the boat.
void fender(MeshBuilder& b, Vec3 at) {
    b.tube(0.1f, 0.24f, 0.14f, 10, kRubber, place(at, {0, 0, 90}));
}

std::shared_ptr<const Mesh> buildPlayerBoatHull() {
    static constexpr std::array<HullStation, 6> kStations{{{-4.0f, 1.35f, 0.45f, -0.6f},
                                                           {-2.5f, 1.48f, 0.47f, -0.72f},
                                                           {0.5f, 1.5f, 0.52f, -0.75f},
                                                           {2.2f, 1.3f, 0.6f, -0.62f},
                                                           {3.3f, 0.8f, 0.72f, -0.35f},
                                                           {3.98f, 0.0f, 0.88f, 0.15f}}};
    MeshBuilder b;
    hull(b, kStations,
         {.deck = kDeckWood,
          .trim = kWhite,
          .side = kOurBlue,
          .bottom = kOurNavy,
          .trimDepth = 0.12f,
          .chine = 0.3f});
    // The cabin amidships, its windscreen raked back, a blue roof over it.
    const Vec2 cabin[] = {
        {-2.3f, 0.3f}, {0.3f, 0.3f}, {0.3f, 1.05f}, {-0.35f, 1.8f}, {-2.3f, 1.8f}};
    const int cabinFrom = b.triangleCount();
    sideView(b, cabin, 2.0f, kWhite);
    b.paint([](Vec3, Vec3 n, Color now) { return n.z > 0.4f && n.y > 0.3f ? kGlass : now; },
            cabinFrom);
    b.box({2.1f, 0.12f, 2.1f}, kOurBlue, place({0, 1.86f, -1.25f}), 0.04f);
    for (float side : {-1.0f, 1.0f})
        pane(b, {side * 1.0f, 1.35f, -1.2f}, {0.04f, 0.34f, 1.3f});
    pane(b, {0, 1.3f, -2.31f}, {1.2f, 0.36f, 0.04f});
    // A light on a short mast on the roof, and a life ring on the cabin's back.
    rod(b, {0.5f, 1.9f, -1.8f}, {0.5f, 2.45f, -1.8f}, 0.04f, 6, kWhite);
    b.sphere(0.09f, 8, 4, kSkyBlue, place({0.5f, 2.5f, -1.8f}));
    b.tube(0.13f, 0.25f, 0.07f, 12, kTheirOrange, place({-0.55f, 0.95f, -2.33f}, {90, 0, 0}));
    hullRails(b, kStations, 0.45f, 0.8f, -3.7f, 3.3f, kWhite);
    // The gun's pedestal on the foredeck, under the mount (1.2 m up, 2.5 m forward).
    b.cone(0.34f, 0.2f, 0.2f, 12, kDarkSteel, place({0, 0.66f, 2.5f}));
    b.cylinder(0.17f, 0.5f, 10, kDarkSteel, place({0, 0.95f, 2.5f}));
    for (float side : {-0.62f, 0.62f})
        outboard(b, {side, 0.55f, -4.15f}, kOurNavy);
    return b.build(toyFinish(0.5f));
}

std::shared_ptr<const Mesh> buildPlayerBoatGun() {
    MeshBuilder b;
    b.cylinder(0.15f, 0.3f, 10, kDarkSteel, place({0, 0.0f, 0}));  // the pivot
    b.box({0.42f, 0.32f, 0.7f}, kGunMetal, place({0, 0.2f, 0.05f}), 0.05f);
    for (float x : {-0.09f, 0.09f}) {
        rod(b, {x, 0.2f, 0.35f}, {x, 0.2f, 1.62f}, 0.045f, 8, kGunMetal);
        b.cone(0.07f, 0.05f, 0.12f, 8, kGunMetal, place({x, 0.2f, 1.64f}, {90, 0, 0}));
    }
    // A shield in our colours, leaning back, with a white rim along its top.
    b.box({0.95f, 0.5f, 0.06f}, kOurBlue, place({0, 0.3f, 0.42f}, {-12, 0, 0}), 0.02f);
    b.box({0.97f, 0.07f, 0.08f}, kWhite, place({0, 0.56f, 0.37f}, {-12, 0, 0}), 0.02f);
    b.box({0.2f, 0.22f, 0.3f}, kOurGreen, place({-0.33f, 0.14f, -0.05f}), 0.03f);  // ammunition
    return b.build(toyFinish(0.25f));
}

constexpr std::array<HullStation, 6> kGunBoatStations{{{-5.0f, 1.8f, 0.55f, -0.6f},
                                                       {-3.0f, 1.95f, 0.57f, -0.72f},
                                                       {1.0f, 2.0f, 0.6f, -0.75f},
                                                       {3.0f, 1.7f, 0.68f, -0.65f},
                                                       {4.3f, 1.0f, 0.8f, -0.35f},
                                                       {5.0f, 0.0f, 0.95f, 0.2f}}};

std::shared_ptr<const Mesh> buildGunBoatHull() {
    MeshBuilder b;
    hull(b, kGunBoatStations,
         {.deck = kLightDeck,
          .trim = kWhite,
          .side = kOurGreen,
          .bottom = kOurNavy,
          .trimDepth = 0.12f,
          .chine = 0.3f});
    hullRails(b, kGunBoatStations, 0.5f, 0.9f, -4.7f, 4.3f, kWhite);
    // The gun's tub and pedestal (the gun pivots 2 m over the hull's centre, 2 m forward), a
    // low wheelhouse aft and a locker on the foredeck.
    b.tube(0.95f, 1.1f, 0.55f, 16, kOurNavy, place({0, 0.85f, 2.0f}));
    b.cylinder(0.2f, 1.3f, 10, kDarkSteel, place({0, 1.25f, 2.0f}));
    const Vec2 house[] = {
        {-4.2f, 0.4f}, {-2.2f, 0.4f}, {-2.2f, 0.95f}, {-2.6f, 1.3f}, {-4.2f, 1.3f}};
    const int houseFrom = b.triangleCount();
    sideView(b, house, 2.4f, kWhite);
    b.paint([](Vec3, Vec3 n, Color now) { return n.z > 0.4f && n.y > 0.3f ? kGlass : now; },
            houseFrom);
    b.box({2.5f, 0.1f, 2.1f}, kOurGreen, place({0, 1.35f, -3.2f}), 0.04f);
    b.box({1.0f, 0.4f, 0.6f}, kOurNavy, place({0, 0.85f, 3.6f}), 0.06f);
    for (float side : {-0.7f, 0.7f})
        outboard(b, {side, 0.6f, -5.15f}, kOurNavy);
    return b.build(toyFinish(0.5f));
}

std::shared_ptr<const Mesh> buildGunBoatTrim(Color colour) {
    // A round bar along both gunwales and across the transom, 1.3 m over the boat: in the
    // rim's own frame the deck edge lies 0.7 to 0.35 m below it.
    MeshBuilder b;
    Vec3 last[2]{};
    for (int i = 0; i <= 16; ++i) {
        const float z = -4.8f + 9.3f * static_cast<float>(i) / 16.0f;
        const HullStation s = stationAt(kGunBoatStations, z);
        for (int side = 0; side < 2; ++side) {
            const Vec3 at{(side ? 1.0f : -1.0f) * (s.halfBeam + 0.05f), s.deck - 0.8f + 0.1f, z};
            if (i > 0) rod(b, last[side], at, 0.09f, 6, colour);
            last[side] = at;
        }
    }
    const HullStation stern = stationAt(kGunBoatStations, -4.8f);
    rod(b, {-stern.halfBeam, stern.deck - 0.7f, -4.8f}, {stern.halfBeam, stern.deck - 0.7f, -4.8f},
        0.09f, 6, colour);
    return b.build(toyFinish(0.2f));
}

std::shared_ptr<const Mesh> buildMachineGun() {
    // Seen from just behind and above it (the gunner's eye is 0.6 m over the pivot and 1.2 m
    // back), so it is kept low and slim: the barrel leads the eye to the crosshair.
    MeshBuilder b;
    b.box({0.24f, 0.22f, 0.7f}, kGunMetal, place({0, -0.1f, -0.05f}), 0.04f);
    b.box({0.2f, 0.05f, 0.55f}, kDarkSteel, place({0, 0.02f, 0.0f}), 0.02f);
    for (float x : {-0.12f, 0.12f})
        rod(b, {x, -0.2f, -0.45f}, {x, -0.05f, -0.55f}, 0.03f, 6, kRubber);
    rod(b, {-0.12f, -0.12f, -0.5f}, {0.12f, -0.12f, -0.5f}, 0.025f, 6, kGunMetal);
    // A finned cooling jacket, then the barrel and its muzzle.
    std::vector<Vec2> jacket{{0.0f, 0.3f}};
    for (int i = 0; i < 6; ++i) {
        const float z = 0.35f + 0.18f * static_cast<float>(i);
        jacket.push_back({0.08f, z});
        jacket.push_back({0.11f, z + 0.02f});
        jacket.push_back({0.11f, z + 0.06f});
        jacket.push_back({0.08f, z + 0.08f});
    }
    jacket.push_back({0.0f, 1.45f});
    b.revolve(jacket, 8, kDarkSteel, place({0, -0.05f, 0}, {90, 0, 0}));
    rod(b, {0, -0.05f, 1.4f}, {0, -0.05f, 1.92f}, 0.045f, 8, kGunMetal);
    b.cone(0.08f, 0.055f, 0.12f, 8, kGunMetal, place({0, -0.05f, 1.95f}, {90, 0, 0}));
    // Sights along the top, and the ammunition box below on the left in our green.
    b.box({0.025f, 0.12f, 0.04f}, kTheirOrange, place({0, 0.08f, 1.4f}));
    b.box({0.1f, 0.08f, 0.04f}, kGunMetal, place({0, 0.06f, 0.2f}));
    b.box({0.22f, 0.24f, 0.3f}, kOurGreen, place({-0.26f, -0.2f, -0.05f}), 0.03f);
    return b.build(toyFinish(0.2f));
}

std::shared_ptr<const Mesh> buildPatrolBoatHull() {
    static constexpr std::array<HullStation, 6> kStations{{{-3.5f, 1.3f, 0.35f, -0.55f},
                                                           {-2.0f, 1.45f, 0.38f, -0.65f},
                                                           {0.5f, 1.5f, 0.45f, -0.7f},
                                                           {2.0f, 1.25f, 0.6f, -0.6f},
                                                           {3.0f, 0.7f, 0.82f, -0.3f},
                                                           {3.62f, 0.0f, 1.1f, 0.25f}}};
    MeshBuilder b;
    hull(b, kStations,
         {.deck = kEnemyDeck,
          .trim = kDarkTrim,
          .side = kTheirRed,
          .bottom = kEnemyBottom,
          .trimDepth = 0.3f});
    // The wheelhouse forward of amidships, orange with a dark band of windows.
    const Vec2 house[] = {{-1.6f, 0.25f}, {0.6f, 0.3f}, {0.6f, 1.1f}, {0.1f, 1.8f}, {-1.6f, 1.8f}};
    const int houseFrom = b.triangleCount();
    sideView(b, house, 1.8f, kTheirOrange);
    b.paint([](Vec3, Vec3 n, Color now) { return n.z > 0.4f && n.y > 0.3f ? kGlass : now; },
            houseFrom);
    b.box({1.9f, 0.12f, 2.0f}, kDarkTrim, place({0, 1.85f, -0.55f}), 0.04f);
    for (float side : {-1.0f, 1.0f})
        pane(b, {side * 0.9f, 1.35f, -0.5f}, {0.04f, 0.35f, 1.5f});
    b.cylinder(0.1f, 0.16f, 8, kWhite, place({0.55f, 1.97f, 0.2f}, {90, 0, 0}));  // searchlight
    // The turret forward with its long gun past the bow.
    const Vec2 turret[] = {
        {0.0f, 0.5f}, {0.62f, 0.5f}, {0.62f, 0.95f}, {0.42f, 1.3f}, {0.0f, 1.32f}};
    b.revolve(turret, 12, kDarkTrim, place({0, 0, 2.0f}));
    rod(b, {0, 1.1f, 2.3f}, {0, 1.1f, 4.1f}, 0.075f, 8, kGunMetal);
    b.cylinder(0.11f, 0.22f, 8, kGunMetal, place({0, 1.1f, 4.05f}, {90, 0, 0}));
    // Tyres hung along both sides, and two drums on the stern.
    for (float z : {-2.3f, -0.7f, 0.9f}) {
        const HullStation s = stationAt(kStations, z);
        for (float side : {-1.0f, 1.0f})
            fender(b, {side * (s.halfBeam + 0.06f), s.deck - 0.3f, z});
    }
    for (float x : {-0.55f, 0.55f}) {
        b.cylinder(0.22f, 0.5f, 10, kDarkTrim, place({x, 0.6f, -2.9f}));
        b.tube(0.2f, 0.235f, 0.08f, 10, kTheirOrange, place({x, 0.65f, -2.9f}));
    }
    return b.build(toyFinish(0.5f));
}

std::shared_ptr<const Mesh> buildPatrolBoatMast() {
    MeshBuilder b;
    rod(b, {0, -2.5f, 0}, {0, 2.4f, 0}, 0.08f, 6, kDarkTrim);
    rod(b, {-0.75f, 1.4f, 0}, {0.75f, 1.4f, 0}, 0.05f, 6, kDarkTrim);
    b.box({0.9f, 0.14f, 0.26f}, kDarkSteel, place({0, 0.75f, 0.0f}), 0.03f);  // the radar
    b.sphere(0.13f, 8, 5, kTheirOrange, place({0, 2.5f, 0}));
    return b.build(toyFinish(0.2f));
}

std::shared_ptr<const Mesh> buildLandingCraft() {
    // Its bow (the ramp) faces -z, the way it comes.
    MeshBuilder b;
    b.box({4.8f, 0.8f, 9.4f}, kEnemyBottom, place({0, -0.6f, 0.2f}), 0.15f);
    for (float side : {-1.0f, 1.0f}) {
        b.box({0.3f, 1.5f, 9.6f}, kTheirRed, place({side * 2.35f, 0.25f, 0.2f}), 0.06f);
        b.box({0.36f, 0.12f, 9.7f}, kDarkTrim, place({side * 2.35f, 1.02f, 0.2f}), 0.03f);
    }
    b.box({4.9f, 1.5f, 0.3f}, kTheirRed, place({0, 0.25f, 4.85f}), 0.06f);
    // The ramp, leaning out, with a broad orange stripe.
    b.box({4.5f, 1.7f, 0.22f}, kDarkTrim, place({0, 0.15f, -4.85f}, {-14, 0, 0}), 0.05f);
    b.box({4.0f, 0.35f, 0.26f}, kTheirOrange, place({0, 0.35f, -4.9f}, {-14, 0, 0}), 0.04f);
    // The pilot's house at the stern, to one side.
    b.box({1.5f, 1.2f, 1.4f}, kTheirOrange, place({1.4f, 1.5f, 4.0f}), 0.08f);
    b.box({1.6f, 0.1f, 1.5f}, kDarkTrim, place({1.4f, 2.15f, 4.0f}), 0.03f);
    pane(b, {1.4f, 1.7f, 3.29f}, {1.1f, 0.32f, 0.04f});
    rod(b, {0.5f, 1.0f, 4.5f}, {0.5f, 2.4f, 4.5f}, 0.1f, 8, kDarkTrim);  // the exhaust
    return b.build(toyFinish(0.6f));
}

std::shared_ptr<const Mesh> buildFerry() {
    MeshBuilder b;
    b.box({6.0f, 0.34f, 10.0f}, kDeckWood, place({0, 0.12f, 0}), 0.05f);
    // Planks: darker strips across the deck.
    for (int i = 0; i < 9; ++i)
        b.box({5.9f, 0.02f, 0.08f}, kDarkWood, place({0, 0.29f, -4.0f + 1.0f * i}));
    for (float side : {-1.0f, 1.0f}) {
        b.box({0.9f, 0.5f, 10.2f}, kWhite, place({side * 2.3f, -0.25f, 0}), 0.22f);
        b.box({0.92f, 0.12f, 10.0f}, kOurBlue, place({side * 2.3f, -0.2f, 0}), 0.04f);
        for (int i = 0; i <= 6; ++i) {
            const float z = -4.5f + 1.5f * i;
            rod(b, {side * 2.85f, 0.29f, z}, {side * 2.85f, 1.2f, z}, 0.05f, 6, kWhite);
        }
        rod(b, {side * 2.85f, 1.2f, -4.5f}, {side * 2.85f, 1.2f, 4.5f}, 0.06f, 6, kWhite);
        for (float z : {-4.7f, 4.7f})
            b.cylinder(0.14f, 0.35f, 8, kDarkSteel, place({side * 2.6f, 0.46f, z}));
    }
    return b.build(toyFinish(0.5f));
}

}  // namespace

const std::shared_ptr<const LazyMesh>& playerBoatHull() {
    static const auto made = lazyModel(&buildPlayerBoatHull);
    return made;
}
const std::shared_ptr<const LazyMesh>& playerBoatGun() {
    static const auto made = lazyModel(&buildPlayerBoatGun);
    return made;
}
const std::shared_ptr<const LazyMesh>& gunBoatHull() {
    static const auto made = lazyModel(&buildGunBoatHull);
    return made;
}
const std::shared_ptr<const LazyMesh>& gunBoatTrim(int set) {
    static const auto steel = lazyModel([] { return buildGunBoatTrim(kSteel); });
    static const auto marker = lazyModel([] { return buildGunBoatTrim(kMarker); });
    return set == 2 ? marker : steel;
}
const std::shared_ptr<const LazyMesh>& machineGun() {
    static const auto made = lazyModel(&buildMachineGun);
    return made;
}
const std::shared_ptr<const LazyMesh>& patrolBoatHull() {
    static const auto made = lazyModel(&buildPatrolBoatHull);
    return made;
}
const std::shared_ptr<const LazyMesh>& patrolBoatMast() {
    static const auto made = lazyModel(&buildPatrolBoatMast);
    return made;
}
const std::shared_ptr<const LazyMesh>& landingCraft() {
    static const auto made = lazyModel(&buildLandingCraft);
    return made;
}
const std::shared_ptr<const LazyMesh>& ferry() {
    static const auto made = lazyModel(&buildFerry);
    return made;
}

}  // namespace tw::models

#include "game/models/ships.h"

#include <array>

#include "game/models/model_kit.h"

namespace tw::models {

namespace {

using namespace paint;

constexpr Color kShipBlue{0.32f, 0.47f, 0.72f, 1.0f};
constexpr Color kShipGrey{0.62f, 0.68f, 0.76f, 1.0f};
constexpr Color kFlightDeck{0.34f, 0.36f, 0.4f, 1.0f};

// Rails along one side of a deck, `x` out from the middle (its sign the side), on posts
// every `spacing` metres from `fromZ` to `toZ`, 1 m tall, following the deck edge inboard
// of `stations` where the hull narrows.
void sideRail(MeshBuilder& b, std::span<const HullStation> stations, float x, float fromZ,
              float toZ, float spacing) {
    const int posts = std::max(2, static_cast<int>((toZ - fromZ) / spacing) + 1);
    Vec3 last{0.0f};
    for (int i = 0; i < posts; ++i) {
        const float z = fromZ + (toZ - fromZ) * static_cast<float>(i) / (posts - 1);
        const HullStation s = stationAt(stations, z);
        const float edge = std::min(std::abs(x), s.halfBeam - 0.15f) * (x < 0 ? -1.0f : 1.0f);
        const Vec3 foot{edge, s.deck, z};
        const Vec3 top = foot + Vec3{0, 0.85f, 0};
        rod(b, foot, top, 0.05f, 5, kWhite);
        if (i > 0) {
            rod(b, last, top, 0.06f, 5, kWhite);
            rod(b, last - Vec3{0, 0.42f, 0}, top - Vec3{0, 0.42f, 0}, 0.04f, 5, kWhite);
        }
        last = top;
    }
}

// A big gun turret centred at `at` (its base), three long barrels towards `facing` (+1 the
// bow, -1 the stern).
void bigTurret(MeshBuilder& b, Vec3 at, float facing) {
    const Vec2 body[] = {{0.0f, 0.0f}, {2.3f, 0.0f}, {2.3f, 1.1f}, {1.9f, 1.9f}, {0.0f, 2.0f}};
    b.revolve(body, 14, kShipGrey, place(at));
    b.box({3.0f, 1.2f, 1.2f}, kShipGrey, place(at + Vec3{0, 1.1f, facing * 1.9f}), 0.2f);
    for (float x : {-0.8f, 0.0f, 0.8f}) {
        const Vec3 from = at + Vec3{x, 1.1f, facing * 2.2f};
        rod(b, from, from + Vec3{0, 0.15f, facing * 6.0f}, 0.17f, 8, kDarkSteel);
    }
    b.tube(2.3f, 2.45f, 0.2f, 14, kWhite, place(at + Vec3{0, 0.15f, 0}));
}

std::shared_ptr<const Mesh> buildBattleship() {
    static constexpr std::array<HullStation, 6> kStations{{{-40.0f, 7.4f, 3.5f, -2.0f},
                                                           {-34.0f, 7.95f, 3.5f, -3.0f},
                                                           {24.0f, 8.0f, 3.5f, -3.0f},
                                                           {32.0f, 7.2f, 3.5f, -2.8f},
                                                           {37.5f, 4.6f, 3.5f, -2.0f},
                                                           {40.0f, 0.0f, 3.5f, -0.8f}}};
    MeshBuilder b;
    hull(b, kStations,
         {.deck = Color{0.7f, 0.57f, 0.4f, 1.0f},
          .trim = kWhite,
          .side = kShipBlue,
          .bottom = kOurNavy,
          .trimDepth = 0.5f,
          .chine = 0.35f});
    // Planks along the deck, stopping short of the narrowing bow.
    for (int i = -3; i <= 3; ++i)
        b.box({0.08f, 0.02f, 66.0f}, kDarkWood, place({2.2f * i, 3.505f, -6.0f}));
    // The bridge: two decks of superstructure, a band of windows, a roof with wings.
    b.box({8.0f, 3.2f, 10.0f}, kWhite, place({0, 5.1f, 8.0f}), 0.15f);
    b.box({7.4f, 2.8f, 8.6f}, kWhite, place({0, 8.1f, 7.7f}), 0.15f);
    for (float z : {3.38f, 12.02f})  // windows fore and aft
        b.box({6.6f, 0.7f, 0.1f}, kGlass, place({0, 8.4f, z}));
    for (float side : {-1.0f, 1.0f})
        b.box({0.1f, 0.7f, 7.0f}, kGlass, place({side * 3.72f, 8.4f, 7.7f}));
    b.box({8.6f, 0.25f, 9.6f}, kShipBlue, place({0, 9.62f, 7.8f}), 0.06f);
    // The funnel and the mast behind the bridge.
    b.box({3.0f, 4.5f, 4.0f}, kShipGrey, place({0, 5.75f, -1.0f}), 0.6f);
    b.box({3.1f, 0.6f, 4.1f}, kWhite, place({0, 7.2f, -1.0f}), 0.25f);
    b.box({3.1f, 0.5f, 4.1f}, kOurNavy, place({0, 7.95f, -1.0f}), 0.25f);
    rod(b, {0, 9.75f, 3.8f}, {0, 16.0f, 3.8f}, 0.18f, 8, kShipGrey);
    rod(b, {-2.2f, 14.0f, 3.8f}, {2.2f, 14.0f, 3.8f}, 0.1f, 6, kShipGrey);
    b.box({2.0f, 0.3f, 0.5f}, kDarkSteel, place({0, 15.2f, 3.8f}), 0.05f);
    bigTurret(b, {0, 3.5f, 25.0f}, 1.0f);
    bigTurret(b, {0, 3.5f, -8.0f}, -1.0f);
    // Rails on both sides; the starboard one leaves the gangway open amidships.
    sideRail(b, kStations, -7.8f, -39.6f, 39.0f, 2.2f);
    sideRail(b, kStations, 7.8f, -39.6f, -4.2f, 2.2f);
    sideRail(b, kStations, 7.8f, 4.2f, 39.0f, 2.2f);
    for (int i = 0; i <= 7; ++i) {  // and across the stern
        const Vec3 foot{-7.0f + 2.0f * i, 3.5f, -39.7f};
        rod(b, foot, foot + Vec3{0, 0.85f, 0}, 0.05f, 5, kWhite);
    }
    rod(b, {-7.0f, 4.35f, -39.7f}, {7.0f, 4.35f, -39.7f}, 0.06f, 5, kWhite);
    // Anchors at the bow.
    for (float side : {-1.0f, 1.0f}) {
        const HullStation s = stationAt(kStations, 34.5f);
        b.box({0.25f, 1.2f, 0.9f}, kDarkSteel, place({side * (s.halfBeam - 0.05f), 2.2f, 34.5f}),
              0.08f);
    }
    return b.build(toyFinish(1.2f));
}

std::shared_ptr<const Mesh> buildAirCarrier() {
    static constexpr std::array<HullStation, 5> kStations{{{-55.0f, 11.0f, 4.0f, -3.5f},
                                                           {-48.0f, 12.0f, 4.0f, -4.0f},
                                                           {40.0f, 12.0f, 4.0f, -4.0f},
                                                           {50.0f, 8.5f, 4.0f, -3.5f},
                                                           {56.0f, 0.0f, 4.0f, -1.5f}}};
    MeshBuilder b;
    hull(b, kStations,
         {.deck = kShipGrey,
          .trim = kWhite,
          .side = kShipGrey,
          .bottom = kOurNavy,
          .trimDepth = 0.6f,
          .chine = 0.4f});
    // The flight deck overhanging the hull, its angled landing strip to port. Its outline is
    // laid in (x, -z) and stood up so that its thickness runs along y.
    const Vec2 deck[] = {{-12.0f, 57.5f},  {12.0f, 57.5f},  {15.0f, 45.0f},
                         {15.0f, -40.0f},  {10.0f, -57.5f}, {-8.0f, -57.5f},
                         {-15.0f, -45.0f}, {-15.0f, 20.0f}, {-13.0f, 50.0f}};
    b.extrude(deck, 0.6f, kFlightDeck, place({0, 4.3f, 0}, {-90, 0, 0}));
    // Markings: a dashed centre line, the edges of the strip, a circle for helicopters.
    for (int i = 0; i < 11; ++i)
        b.box({0.4f, 0.04f, 5.0f}, kWhite, place({0, 4.61f, -50.0f + 10.0f * i}));
    for (float x : {-13.5f, 13.5f})
        b.box({0.3f, 0.04f, 95.0f}, kWhite, place({x, 4.61f, -2.0f}));
    b.box({0.5f, 0.04f, 40.0f}, kMarker, place({-5.0f, 4.61f, -30.0f}, {0, -8, 0}));
    b.tube(3.0f, 3.5f, 0.04f, 24, kMarker, place({-6.0f, 4.62f, 35.0f}));
    b.box({0.6f, 0.04f, 3.0f}, kWhite, place({-7.0f, 4.62f, 35.0f}));
    b.box({0.6f, 0.04f, 3.0f}, kWhite, place({-5.0f, 4.62f, 35.0f}));
    b.box({1.4f, 0.04f, 0.5f}, kWhite, place({-6.0f, 4.62f, 35.0f}));
    // The island to starboard: its block, a band of bridge windows, the mast and a funnel.
    b.box({5.0f, 8.0f, 14.0f}, kShipGrey, place({12.0f, 8.6f, 10.0f}), 0.3f);
    b.box({5.4f, 2.5f, 9.0f}, kShipGrey, place({12.0f, 13.85f, 12.0f}), 0.2f);
    b.box({5.45f, 0.8f, 9.05f}, kGlass, place({12.0f, 14.1f, 12.0f}));
    b.box({3.2f, 3.0f, 3.6f}, kDarkSteel, place({12.0f, 14.5f, 5.0f}), 0.4f);
    rod(b, {12.0f, 15.1f, 10.0f}, {12.0f, 17.3f, 10.0f}, 0.25f, 8, kShipGrey);
    b.box({6.0f, 0.9f, 0.9f}, kOurBlue, place({12.0f, 10.5f, 17.05f}), 0.1f);  // a number board
    return b.build(toyFinish(1.5f));
}

std::shared_ptr<const Mesh> buildCarrierRadar() {
    MeshBuilder b;
    b.cylinder(0.35f, 0.5f, 10, kDarkSteel, place({0, -0.2f, 0}));
    b.box({4.0f, 0.25f, 0.2f}, kShipGrey, place({0, 0.1f, 0.1f}), 0.05f);
    for (int i = 0; i < 7; ++i)
        b.box({0.12f, 0.5f, 0.12f}, kWhite, place({-1.8f + 0.6f * i, 0.35f, 0.15f}));
    return b.build(toyFinish(0.3f));
}

std::shared_ptr<const Mesh> buildParkedJet() {
    MeshBuilder b;
    const Color body{0.66f, 0.72f, 0.8f, 1.0f};
    // The fuselage through its stations, from the tail pipe to the nose.
    std::vector<std::vector<Vec3>> rings;
    const struct {
        float z, w, h, y;
    } sections[] = {{-4.4f, 0.45f, 0.45f, 0.1f},
                    {-3.0f, 0.7f, 0.6f, 0.1f},
                    {1.5f, 0.7f, 0.65f, 0.1f},
                    {3.3f, 0.45f, 0.5f, 0.05f},
                    {4.5f, 0.0f, 0.0f, 0.0f}};
    for (const auto& s : sections) {
        std::vector<Vec3> ring;
        for (int j = 0; j < 10; ++j) {
            const float a = 6.2831853f * static_cast<float>(j) / 10.0f;
            ring.push_back({s.w * std::sin(a), s.y + s.h * std::cos(a), s.z});
        }
        rings.push_back(std::move(ring));
    }
    b.loft(rings, body);
    b.sphere(0.45f, 10, 6, kGlass, place({0, 0.6f, 1.6f}, {0, 0, 0}, {0.8f, 0.7f, 2.0f}));
    // Swept wings and tailplanes, pushed out flat from their plan outlines.
    const Vec2 wing[] = {{0.4f, 1.2f}, {4.4f, -1.4f}, {4.4f, -2.2f}, {0.4f, -1.6f}};
    for (float side : {-1.0f, 1.0f})
        b.extrude(wing, 0.12f, body, place({0, 0.0f, 0}, {90, 0, 0}, {side, 1, 1}));
    const Vec2 tail[] = {{0.3f, -2.9f}, {1.8f, -4.0f}, {1.8f, -4.5f}, {0.3f, -4.3f}};
    for (float side : {-1.0f, 1.0f})
        b.extrude(tail, 0.08f, body, place({0, 0.1f, 0}, {90, 0, 0}, {side, 1, 1}));
    const Vec2 fin[] = {{-4.4f, 0.4f}, {-3.0f, 0.4f}, {-4.0f, 2.0f}, {-4.5f, 2.0f}};
    for (float x : {-0.35f, 0.35f}) {
        sideView(b, fin, 0.08f, body, x);
        b.box({0.1f, 0.3f, 0.5f}, kOurBlue, place({x, 1.6f, -4.15f}));
    }
    // Wheels down on the deck.
    for (Vec3 at : {Vec3{0, -0.45f, 2.6f}, Vec3{-1.2f, -0.45f, -0.8f}, Vec3{1.2f, -0.45f, -0.8f}}) {
        rod(b, at, at + Vec3{0, 0.5f, 0}, 0.05f, 5, kDarkSteel);
        b.cylinder(0.15f, 0.12f, 8, kRubber, place(at, {0, 0, 90}));
    }
    return b.build(toyFinish(0.4f));
}

}  // namespace

const std::shared_ptr<const LazyMesh>& battleship() {
    static const auto made = lazyModel(&buildBattleship);
    return made;
}
const std::shared_ptr<const LazyMesh>& airCarrier() {
    static const auto made = lazyModel(&buildAirCarrier);
    return made;
}
const std::shared_ptr<const LazyMesh>& carrierRadar() {
    static const auto made = lazyModel(&buildCarrierRadar);
    return made;
}
const std::shared_ptr<const LazyMesh>& parkedJet() {
    static const auto made = lazyModel(&buildParkedJet);
    return made;
}

}  // namespace tw::models

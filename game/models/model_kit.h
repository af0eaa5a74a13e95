// What the game's models share: the colours of the two sides and of neutral things, the
// finish most toys get, and the pieces several models are made of (rods between two points,
// side views pushed out across a model, boat hulls lofted through their stations).
// Internal to game/models.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/render/lazy_mesh.h"
#include "engine/render/mesh_builder.h"

namespace tw::models {

// The colours a child tells the sides by: ours blue and green with white trim, theirs red and
// orange with dark trim; sand, steel and wood for what belongs to nobody. Bright, as toys are
// painted: the light of the sea and sky darkens them on screen.
namespace paint {
inline constexpr Color kOurBlue{0.16f, 0.42f, 0.86f, 1.0f};
inline constexpr Color kOurNavy{0.12f, 0.22f, 0.45f, 1.0f};
inline constexpr Color kOurGreen{0.2f, 0.62f, 0.36f, 1.0f};
inline constexpr Color kSkyBlue{0.5f, 0.78f, 0.98f, 1.0f};
inline constexpr Color kWhite{0.96f, 0.96f, 0.94f, 1.0f};
inline constexpr Color kTheirRed{0.86f, 0.2f, 0.12f, 1.0f};
inline constexpr Color kTheirOrange{0.98f, 0.52f, 0.12f, 1.0f};
inline constexpr Color kDarkTrim{0.17f, 0.15f, 0.16f, 1.0f};
inline constexpr Color kSand{0.93f, 0.83f, 0.58f, 1.0f};
inline constexpr Color kWetSand{0.72f, 0.66f, 0.5f, 1.0f};
inline constexpr Color kSteel{0.6f, 0.63f, 0.67f, 1.0f};
inline constexpr Color kDarkSteel{0.3f, 0.32f, 0.36f, 1.0f};
inline constexpr Color kGunMetal{0.2f, 0.21f, 0.23f, 1.0f};
inline constexpr Color kWood{0.66f, 0.45f, 0.25f, 1.0f};
inline constexpr Color kDarkWood{0.44f, 0.29f, 0.16f, 1.0f};
inline constexpr Color kDeckWood{0.8f, 0.68f, 0.48f, 1.0f};
inline constexpr Color kGrass{0.36f, 0.7f, 0.3f, 1.0f};
inline constexpr Color kDarkGrass{0.24f, 0.52f, 0.22f, 1.0f};
inline constexpr Color kLeaf{0.22f, 0.6f, 0.24f, 1.0f};
inline constexpr Color kRock{0.58f, 0.56f, 0.54f, 1.0f};
inline constexpr Color kGlass{0.12f, 0.2f, 0.3f, 1.0f};
inline constexpr Color kRubber{0.11f, 0.11f, 0.12f, 1.0f};
inline constexpr Color kMarker{1.0f, 0.82f, 0.12f, 1.0f};
// Worn by the person to protect and nobody else.
inline constexpr Color kProtectPink{1.0f, 0.35f, 0.78f, 1.0f};
inline constexpr Color kStraw{0.88f, 0.74f, 0.42f, 1.0f};
inline constexpr Color kConcrete{0.74f, 0.73f, 0.7f, 1.0f};
}  // namespace paint

// A model made the first time something draws it (see LazyMesh), `make` building it.
std::shared_ptr<const LazyMesh> lazyModel(std::function<std::shared_ptr<const Mesh>()> make);

// How most toys are finished: facets under 35° apart drawn smooth, and the creases and the
// feet of parts darkened over `occlusionRadius` metres (about the size of the model's small
// parts).
MeshFinish toyFinish(float occlusionRadius = 0.5f);

// A cylinder of `radius` from `from` to `to` (which must differ).
void rod(MeshBuilder& b, Vec3 from, Vec3 to, float radius, int segments, Color color);
// A side view: the outline's points are (z, y), pushed `width` across x, centred on `x`.
void sideView(MeshBuilder& b, std::span<const Vec2> zy, float width, Color color, float x = 0.0f);
// A front view: the outline's points are (x, y), pushed `depth` along z, centred on `z`.
void frontView(MeshBuilder& b, std::span<const Vec2> xy, float depth, Color color, float z = 0.0f);

// One station of a hull, from the stern forward: its place along the boat (z), half its beam
// at the deck, the deck's height and the keel's (the bottom at the middle). A station of no
// beam is the stem.
struct HullStation {
    float z;
    float halfBeam;
    float deck;
    float keel;
};
// The colours of a hull, from the deck down: a band of trim under the deck edge, the topsides
// and the bottom below the chine.
struct HullPaint {
    Color deck = paint::kDeckWood;
    Color trim = paint::kWhite;
    Color side = paint::kOurBlue;
    Color bottom = paint::kOurNavy;
    float trimDepth = 0.22f;  // metres of trim under the deck edge
    float chine = 0.45f;      // the chine's height between keel (0) and deck (1)
};
// A hull lofted through `stations` (two or more, by increasing z; the last may be the stem):
// a flat deck, topsides that tuck in to a chine and a V bottom to the keel, the transom at
// the first station.
void hull(MeshBuilder& b, std::span<const HullStation> stations, const HullPaint& colours);
// Rails along the deck edge of `stations` at `height` over the deck, on posts about
// `postSpacing` metres apart, from `fromZ` forward to `toZ`, on both sides.
void hullRails(MeshBuilder& b, std::span<const HullStation> stations, float height,
               float postSpacing, float fromZ, float toZ, Color color);
// The deck edge's half beam and height at `z`, between the stations.
HullStation stationAt(std::span<const HullStation> stations, float z);

}  // namespace tw::models

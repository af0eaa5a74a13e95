// Reusable pieces of the mission world, drawn as the game's models (game/models): islands and
// their fort, sand banks, the air carrier, buoys, crates. Each is made under `parent` at a
// local position and returns its root.
#pragma once

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace tw {
class PathContainer;
class Texture;
}  // namespace tw

namespace tw::scenes {

struct MissionParts;

// Flags for the ships: the player's side blue and white, the enemy's red and black.
std::shared_ptr<const Texture> friendFlag();
std::shared_ptr<const Texture> enemyFlag();
// A flag of `size` (length, height) flying to starboard from the point `at` of `parent` (the
// pole),
// its stripes rippling as the texture slides along it.
GameObject& flag(MissionParts& parts, GameObject& parent, const std::string& name, Vec3 at,
                 std::shared_ptr<const Texture> texture, Vec2 size = {1.6f, 1.0f});

// Where each mode plays, far enough apart that nothing of one reaches another.
inline constexpr Vec3 kBoatArea{0.0f, 0.0f, -400.0f};    // islands of the boat levels
inline constexpr Vec3 kCarrierArea{400.0f, 0.0f, 0.0f};  // the carrier of level 3
inline constexpr Vec3 kIslandArea{-400.0f, 0.0f, 0.0f};  // the tank island of level 6
// The soft edge of the boat levels' open sea: a circle round the islands, the start and the
// fort with room to spare, past which the driven boat is turned back (game/control/sea_edge.h).
inline constexpr Vec3 kSeaEdgeCentre = kBoatArea + Vec3{0.0f, 0.0f, 40.0f};
inline constexpr float kSeaEdgeRadius = 240.0f;  // m

// What grows and stands on an island. Left at -1, the island picks for itself from its size.
struct IslandDef {
    bool hill = true;  // a grassy hill in the middle
    int palms = -1;    // palm trees round the plateau's edge
    int huts = -1;     // huts on the plateau
    int rocks = -1;    // rocks along the beach
    float clearFrom =
        0.0f;  // radii: nothing is put nearer the middle (where a level stands things)
};
// An island of `radius` metres: a grass plateau 3.5 m up over a squarish ground collider 1.4
// radii across (tagged "Ground"), a beach round it, and palms, huts and rocks placed by its
// name (the same island looks the same every time). A driven boat that comes to its beach is
// eased back into the water, with a hint (IslandShore).
GameObject& island(MissionParts& parts, GameObject& parent, const std::string& name, Vec3 at,
                   float radius, const IslandDef& def = {});
// The fort on an island (its root, from island()): walls, towers, a gatehouse to the south
// and the keep in the middle whose roof, 9.6 m over the island's foot, holds a beacon.
GameObject& fort(MissionParts& parts, GameObject& island);
// A lattice mast of `height` metres standing at `at` of `parent` (its foot), e.g. under a
// beacon or a radar.
GameObject& mast(MissionParts& parts, GameObject& parent, const std::string& name, Vec3 at,
                 float height);
// A sand bank of `size` (x and z) just under the surface at `at` (x and z): a boat that runs
// over it is stranded. Solid and tagged "Ground", which the boat's ground probe looks for.
GameObject& sandBank(MissionParts& parts, GameObject& parent, const std::string& name, Vec3 at,
                     Vec3 size);
// The air carrier: a long hull with a flat deck, an island tower and parked aircraft.
GameObject& airCarrier(MissionParts& parts, GameObject& parent, Vec3 at);
// A closed loop of `count` points on a circle of `radius` round `centre` (world), at the
// centre's height; `parent` may be null.
PathContainer& ringPath(MissionParts& parts, GameObject* parent, const std::string& name,
                        Vec3 centre, float radius, int count);
// A buoy: a moored float with a glowing light, marking a course; it rides the waves.
GameObject& buoy(MissionParts& parts, GameObject& parent, const std::string& name, Vec3 at);
// Marker floats round the sea's edge, every few tens of metres on the circle, each a dot on
// the mini-map: where the open sea ends.
void seaEdgeMarks(MissionParts& parts, GameObject& parent);
// A wooden crate adrift, a little under half as dense as water: it floats, bobs and tilts on
// the waves, and boats push it about.
GameObject& floatingCrate(MissionParts& parts, GameObject& parent, const std::string& name,
                          Vec3 at);

}  // namespace tw::scenes

#include "game/scenes/world_props.h"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "game/control/boat_phy.h"
#include "game/effects/glow_pulse.h"
#include "game/effects/texture_scroller.h"
#include "game/models/harbour.h"
#include "game/models/islands.h"
#include "game/models/props.h"
#include "game/models/ships.h"
#include "game/objectives/island_shore.h"
#include "game/scenes/mission_parts.h"
#include "game/scenes/scene_kit.h"
#include "game/sea/voxel_buoyancy.h"
#include "kits/minimap/mini_map.h"
#include "kits/path/path_container.h"

namespace tw::scenes {

namespace {

// A hash of a name that is the same on every platform: where an island's trees stand.
std::uint32_t nameSeed(const std::string& name) {
    std::uint32_t h = 2166136261u;
    for (char c : name) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return h;
}

// The n-th of a name's pseudo-random numbers in [0, 1).
float pick(std::uint32_t seed, int n) {
    std::uint32_t h = seed ^ (0x9E3779B9u * static_cast<std::uint32_t>(n + 1));
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0x1000000);
}

// Out from an island's middle at angle `a` (radians) to the edge of its plateau, in radii:
// the rounded square of half-width 0.7 the ground model has.
float plateauEdge(float a) {
    const float c = std::pow(std::abs(std::cos(a)), 6.0f);
    const float s = std::pow(std::abs(std::sin(a)), 6.0f);
    return 0.7f / std::pow(c + s, 1.0f / 6.0f);
}

constexpr float kPlateau = 3.5f;  // the ground collider's top

// Out from the plateau's edge to where the beach meets the sea, in radii, with the most the
// sea has worn it (game/models/islands.cpp); and half the driven boat's length, the way its
// centre is from the sand when its bow touches it.
constexpr float kBeachOut = 0.2f;
constexpr float kBoatHalfLength = 4.0f;

// The one "Too close to the shore" hint of the mission, made with the first island.
GameObject* shoreHint(MissionParts& parts) {
    if (parts.shoreHint || !parts.hudCanvas) return parts.shoreHint;
    GameObject& hint = element(*parts.hudCanvas, "shoreHint", {0, 180}, {700, 80}, false);
    auto& strip = hint.addComponent<ui::Image>();
    strip.color = Color{0.35f, 0.25f, 0.05f, 0.75f};
    strip.raycastTarget = false;
    label(hint, "shoreHintText", "Too close to the shore! Steer out to sea.", {0, 0}, {700, 80},
          30);
    parts.shoreHint = &hint;
    return parts.shoreHint;
}

}  // namespace

GameObject& island(MissionParts& parts, GameObject& parent, const std::string& name, Vec3 at,
                   float radius, const IslandDef& def) {
    Scene& s = *parts.scene;
    const std::uint32_t seed = nameSeed(name);
    GameObject& root = object(s, name, {.parent = &parent, .position = at});
    solid(s, name + "Land", {radius * 1.4f, 4.0f, radius * 1.4f},
          {.parent = &root, .position = {0, 1.5f, 0}, .tag = "Ground"});
    // A boat that comes to the beach is eased back into the water: the sand holds no boat.
    auto& shore = root.addComponent<IslandShore>();
    shore.halfSide = radius * 0.7f;
    shore.reach = radius * kBeachOut + kBoatHalfLength;
    shore.hint = shoreHint(parts);
    // The ground is made for an island of radius 1: scaled across, its heights in metres.
    model(s, name + "Ground", models::islandGround(static_cast<int>(seed % models::kIslandKinds)),
          {.parent = &root,
           .euler = {0, 90.0f * static_cast<float>(seed % 4), 0},
           .scale = {radius, 1.0f, radius}});
    if (def.hill) {
        model(s, name + "Hill", models::islandHill(),
              {.parent = &root,
               .position = {0, kPlateau, 0},
               .scale = {radius * 0.32f, 1.0f, radius * 0.32f}});
    }
    constexpr float kTwoPi = 6.2831853f;
    // Palms round the plateau's edge, leaning out to sea, a little bigger than life.
    const int palms = def.palms >= 0 ? def.palms : std::max(3, static_cast<int>(radius / 4.0f));
    for (int i = 0; i < palms; ++i) {
        const float a = kTwoPi * (static_cast<float>(i) + 0.6f * pick(seed, i)) / palms;
        const float out = plateauEdge(a) * (0.8f + 0.12f * pick(seed, 100 + i));
        const float size = 1.4f + 0.4f * pick(seed, 200 + i);
        model(s, name + "Palm" + std::to_string(i + 1), models::palmTree(i % 2),
              {.parent = &root,
               .position = {radius * out * std::sin(a), kPlateau, radius * out * std::cos(a)},
               .euler = {0, glm::degrees(a) - 90.0f + 30.0f * (pick(seed, 300 + i) - 0.5f), 0},
               .scale = Vec3{size}});
    }
    // Huts on the plateau, between the hill and the palms.
    const int huts = def.huts >= 0 ? def.huts : (def.clearFrom > 0.0f ? 0 : 1 + (radius > 24.0f));
    for (int i = 0; i < huts; ++i) {
        const float a = kTwoPi * (pick(seed, 400 + i) + 0.5f * static_cast<float>(i));
        const float out = std::max(def.clearFrom, 0.42f) + 0.08f * pick(seed, 500 + i);
        model(s, name + "Hut" + std::to_string(i + 1), models::hut(),
              {.parent = &root,
               .position = {radius * out * std::sin(a), kPlateau, radius * out * std::cos(a)},
               .euler = {0, glm::degrees(a), 0},
               .scale = Vec3{1.3f}});
    }
    // Rocks along the beach, in twos and threes.
    const int rocks = def.rocks >= 0 ? def.rocks : std::max(3, static_cast<int>(radius / 5.0f));
    for (int i = 0; i < rocks; ++i) {
        const float a = kTwoPi * (static_cast<float>(i) + pick(seed, 600 + i)) / rocks;
        const float out = plateauEdge(a) + 0.1f + 0.05f * pick(seed, 700 + i);
        const float size = 0.9f + 1.2f * pick(seed, 800 + i);
        model(s, name + "Rock" + std::to_string(i + 1), models::rock(i % 2),
              {.parent = &root,
               .position = {radius * out * std::sin(a), 0.6f, radius * out * std::cos(a)},
               .euler = {0, 360.0f * pick(seed, 900 + i), 0},
               .scale = Vec3{size}});
    }
    return root;
}

GameObject& fort(MissionParts& parts, GameObject& island) {
    Scene& s = *parts.scene;
    GameObject& walls = model(s, island.name() + "Fort", models::fort(), {.parent = &island});
    // Its stores in the yard: barrels by the west wall, a crate on top of another.
    for (int i = 0; i < 4; ++i) {
        model(s, island.name() + "Barrel" + std::to_string(i + 1), models::barrel(i != 1),
              {.parent = &walls,
               .position = {-12.0f + 0.9f * static_cast<float>(i % 2), 4.0f,
                            6.0f + 1.0f * static_cast<float>(i)},
               .euler = {0, 40.0f * static_cast<float>(i), 0}});
    }
    model(s, island.name() + "Crate1", models::crate(),
          {.parent = &walls, .position = {-11.5f, 3.9f, 1.5f}, .euler = {0, 15, 0}});
    model(s, island.name() + "Crate2", models::crate(),
          {.parent = &walls, .position = {-11.4f, 4.7f, 1.6f}, .euler = {0, -20, 0}});
    return walls;
}

GameObject& mast(MissionParts& parts, GameObject& parent, const std::string& name, Vec3 at,
                 float height) {
    return model(*parts.scene, name, models::latticeMast(height),
                 {.parent = &parent, .position = at});
}

GameObject& sandBank(MissionParts& parts, GameObject& parent, const std::string& name, Vec3 at,
                     Vec3 size) {
    // Solid, its top 0.3 m under the surface: below a floating hull, but in reach of the
    // boat's ground probe. Its material stays sand (the look a player reads it by); the
    // model's own colours are made for that.
    GameObject& bank =
        box(*parts.scene, name, {size.x, 1.0f, size.z}, palette::kSand,
            {.parent = &parent, .position = {at.x, kSeaLevel - 0.8f, at.z}, .tag = "Ground"});
    dress(bank, models::sandBank(size), palette::kSand);
    return bank;
}

GameObject& airCarrier(MissionParts& parts, GameObject& parent, Vec3 at) {
    Scene& s = *parts.scene;
    GameObject& root = object(s, "airCarrier", {.parent = &parent, .position = at});
    // The hull draws the whole carrier; the deck and the tower are its solids.
    dress(box(s, "carrierHull", {24, 8, 110}, palette::kHull,
              {.parent = &root, .position = {0, 1, 0}}),
          models::airCarrier());
    solid(s, "carrierDeck", {30, 0.6f, 115},
          {.parent = &root, .position = {0, 5.3f, 0}, .tag = "Ground"});
    solid(s, "carrierTower", {6, 12, 16}, {.parent = &root, .position = {12, 11.6f, 10}});
    for (int i = 0; i < 3; ++i) {
        GameObject& plane = object(s, "parkedJet" + std::to_string(i + 1),
                                   {.parent = &root, .position = {-6, 6.2f, -30.0f + 18.0f * i}});
        model(s, "jetBody", models::parkedJet(), {.parent = &plane});
    }
    // Fuel drums at the foot of the tower.
    for (int i = 0; i < 3; ++i) {
        model(s, "carrierDrum" + std::to_string(i + 1), models::barrel(false),
              {.parent = &root,
               .position = {7.5f - 0.9f * static_cast<float>(i % 2), 6.1f,
                            -2.0f - 1.0f * static_cast<float>(i)}});
    }
    return root;
}

// The centre is set as a world position after parenting, so a parent's own offset does not shift
// the ring; the points are then stored relative to it. With a radius of 10 and a count of 4 they
// are (10, 0), (0, 10), (-10, 0) and (0, -10) in x and z. The first point is not repeated at the
// end, since the closed flag joins the loop. A count of zero leaves the path empty.
PathContainer& ringPath(MissionParts& parts, GameObject* parent, const std::string& name,
                        Vec3 centre, float radius, int count) {
    GameObject& g = object(*parts.scene, name, {.parent = parent});
    g.transform().setPosition(centre);
    auto& path = g.addComponent<PathContainer>();
    path.closed = true;
    for (int i = 0; i < count; ++i) {
        const float a =
            2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(count);
        path.localPoints.push_back({radius * std::cos(a), 0.0f, radius * std::sin(a)});
    }
    return path;
}

std::shared_ptr<const Texture> friendFlag() {
    static const std::shared_ptr<const Texture> made =
        Texture::flag(Color{0.15f, 0.4f, 0.95f, 1.0f}, Color{0.97f, 0.97f, 0.97f, 1.0f});
    return made;
}

std::shared_ptr<const Texture> enemyFlag() {
    static const std::shared_ptr<const Texture> made =
        Texture::flag(Color{0.9f, 0.12f, 0.08f, 1.0f}, Color{0.08f, 0.08f, 0.08f, 1.0f});
    return made;
}

// The box is centred on its position, so half the length is added to put the near edge at `at`.
// For the battleship's 2.4 m flag at x 0.08 the centre lands at 1.28 and the edge at 0.08, on the
// pole's surface.
GameObject& flag(MissionParts& parts, GameObject& parent, const std::string& name, Vec3 at,
                 std::shared_ptr<const Texture> texture, Vec2 size) {
    Scene& s = *parts.scene;
    // Blown out to starboard (+x) from the pole, so it shows from behind the ship, where
    // the player's camera is; the texture's u runs along it.
    GameObject& cloth = shape(s, name, Mesh::box({size.x, size.y, 0.04f}), kColorWhite,
                              {.parent = &parent, .position = at + Vec3{size.x / 2, 0, 0}});
    auto& ripple = cloth.addComponent<TextureScroller>();
    ripple.texture = std::move(texture);
    ripple.scrollSpeed = {-0.8f, 0.0f};  // the ripples run out, away from the pole
    return cloth;
}

GameObject& buoy(MissionParts& parts, GameObject& parent, const std::string& name, Vec3 at) {
    Scene& s = *parts.scene;
    GameObject& root = object(s, name, {.parent = &parent, .position = at});
    // Moored where the course needs it: its body rides the waves, bobbing and leaning.
    GameObject& body = object(s, name + "Body", {.parent = &root});
    model(s, name + "Float", models::buoy(), {.parent = &body, .position = {0, 0.4f, 0}});
    GameObject& light = shape(s, name + "Light", Mesh::sphere(0.3f), palette::kMarker,
                              {.parent = &body, .position = {0, 1.5f, 0}});
    light.addComponent<GlowPulse>().periodSeconds = 1.6f;
    auto& floats = root.addComponent<VoxelBuoyancy>();
    floats.size = {1.6f, 1.6f, 1.6f};
    floats.voxelsX = floats.voxelsZ = 2;
    floats.floatingPart = body;
    return root;
}

void seaEdgeMarks(MissionParts& parts, GameObject& parent) {
    Scene& s = *parts.scene;
    constexpr int kMarks = 24;  // about 60 m apart: one or two on the mini-map near the edge
    GameObject& marks = object(s, "seaEdgeMarks", {.parent = &parent});
    for (int i = 0; i < kMarks; ++i) {
        const float a =
            2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(kMarks);
        const Vec3 at = kSeaEdgeCentre + kSeaEdgeRadius * Vec3{std::cos(a), 0.0f, std::sin(a)};
        GameObject& mark = model(s, "seaEdgeMark" + std::to_string(i + 1), models::seaEdgeFloat(),
                                 {.parent = &marks, .position = at + Vec3{0, 0.6f, 0}});
        mark.addComponent<boatPhy>().frequency = 0.6f;
        mark.addComponent<MapIcon>().colour = Vec4{1.0f, 0.85f, 0.1f, 1.0f};
    }
}

GameObject& floatingCrate(MissionParts& parts, GameObject& parent, const std::string& name,
                          Vec3 at) {
    Scene& s = *parts.scene;
    const Vec3 size{1.2f, 0.8f, 1.2f};
    GameObject& crate =
        box(s, name, size, Color{0.6f, 0.42f, 0.22f, 1.0f}, {.parent = &parent, .position = at});
    dress(crate, models::crate());
    crate.addComponent<Rigidbody>(
        RigidbodyDef{.mass = 0.45f * 1000.0f * size.x * size.y * size.z, .angularDrag = 0.5f});
    crate.addComponent<VoxelBuoyancy>().size = size;
    return crate;
}

}  // namespace tw::scenes

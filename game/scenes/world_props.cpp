#include "game/scenes/world_props.h"

#include <cmath>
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
#include "game/effects/voxel_buoyancy.h"
#include "game/objectives/island_shore.h"
#include "game/scenes/mission_parts.h"
#include "game/scenes/scene_kit.h"
#include "kits/minimap/mini_map.h"
#include "kits/path/path_container.h"

namespace tw::scenes {

namespace {

// Half the driven boat's length: its centre is this far from the sand when its bow touches.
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
                   float radius) {
    Scene& s = *parts.scene;
    GameObject& root = object(s, name, {.parent = &parent, .position = at});
    const float beach = radius * 1.15f;
    shape(s, name + "Beach", Mesh::cylinder(beach, 1.2f), palette::kSand,
          {.parent = &root, .position = {0, 0.1f, 0}});
    // A boat that comes to the beach is eased back into the water: the sand holds no boat.
    auto& shore = root.addComponent<IslandShore>();
    shore.radius = beach + kBoatHalfLength;
    shore.hint = shoreHint(parts);
    box(s, name + "Land", {radius * 1.4f, 4.0f, radius * 1.4f}, palette::kGrass,
        {.parent = &root, .position = {0, 1.5f, 0}, .tag = "Ground"});
    shape(s, name + "Hill", Mesh::sphere(radius * 0.5f), palette::kGrass,
          {.parent = &root, .position = {0, 3.5f, 0}});
    return root;
}

GameObject& sandBank(MissionParts& parts, GameObject& parent, const std::string& name, Vec3 at,
                     Vec3 size) {
    // Solid, its top 0.3 m under the surface: below a floating hull, but in reach of the
    // boat's ground probe.
    return box(*parts.scene, name, {size.x, 1.0f, size.z}, palette::kSand,
               {.parent = &parent, .position = {at.x, kSeaLevel - 0.8f, at.z}, .tag = "Ground"});
}

GameObject& airCarrier(MissionParts& parts, GameObject& parent, Vec3 at) {
    Scene& s = *parts.scene;
    GameObject& root = object(s, "airCarrier", {.parent = &parent, .position = at});
    box(s, "carrierHull", {24, 8, 110}, palette::kHull, {.parent = &root, .position = {0, 1, 0}});
    box(s, "carrierDeck", {30, 0.6f, 115}, palette::kDeck,
        {.parent = &root, .position = {0, 5.3f, 0}, .tag = "Ground"});
    box(s, "carrierTower", {6, 12, 16}, palette::kHull,
        {.parent = &root, .position = {12, 11.6f, 10}});
    for (int i = 0; i < 3; ++i) {
        GameObject& plane = object(s, "parkedJet" + std::to_string(i + 1),
                                   {.parent = &root, .position = {-6, 6.2f, -30.0f + 18.0f * i}});
        shape(s, "jetBody", Mesh::capsule(0.8f, 9.0f), palette::kMetal,
              {.parent = &plane, .euler = {90, 0, 0}});
        shape(s, "jetWings", Mesh::box({9, 0.2f, 3}), palette::kMetal, {.parent = &plane});
    }
    return root;
}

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
    shape(s, name + "Float", Mesh::cylinder(0.8f, 1.6f), Color{0.9f, 0.3f, 0.1f, 1.0f},
          {.parent = &body, .position = {0, 0.4f, 0}});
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
        GameObject& mark = shape(s, "seaEdgeMark" + std::to_string(i + 1),
                                 Mesh::cylinder(0.9f, 2.4f), Color{1.0f, 0.85f, 0.1f, 1.0f},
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
    crate.addComponent<Rigidbody>(
        RigidbodyDef{.mass = 0.45f * 1000.0f * size.x * size.y * size.z, .angularDrag = 0.5f});
    crate.addComponent<VoxelBuoyancy>().size = size;
    return crate;
}

}  // namespace tw::scenes

// The world every level shares: the two seas, the sea's and the head-shot sounds, the
// starting poses of the three modes, the two boat paths of the first-person levels, the
// battleship whose deck the on-foot levels play on, and the light of day.
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/runtime.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/physics/box_collider.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"
#include "engine/render/texture.h"
#include "game/audio/game_sounds.h"
#include "game/effects/texture_scroller.h"
#include "game/mission/game_controler.h"
#include "game/models/ships.h"
#include "game/scenes/mission_parts.h"
#include "game/scenes/scene_kit.h"
#include "game/scenes/world_props.h"
#include "game/sea/sea_surface.h"
#include "kits/path/path_container.h"

namespace tw::scenes {

namespace {

void seas(MissionParts& parts) {
    Scene& s = *parts.scene;
    // The same 1200 m of sea either way; a plain sea (low graphics) in a quarter of the cells.
    const bool plain = runtime().system<RenderSystem>().graphics().simpleSea;
    GridDef waves;
    waves.cellsX = plain ? 30 : 60;
    waves.cellsZ = waves.cellsX;
    waves.cellSize = plain ? 40.0f : 20.0f;
    GameObject& wavy = shape(s, "wavySea", Mesh::grid(waves), palette::kSea,
                             {.position = {0, kSeaLevel, 0}, .tag = "water"});
    // One set of waves for the picture (the wave shader) and for what floats on it.
    auto& surface = wavy.addComponent<SeaSurface>();
    surface.waves.baseHeightMeters = kSeaLevel;
    wavy.getComponent<MeshRenderer>()->material()->waves =
        std::make_shared<const SeaWaves>(surface.waves);
    GameObject& flat = shape(s, "flatSea", Mesh::plane(1200.0f, 4), palette::kSea,
                             {.position = {0, kSeaLevel, 0}, .tag = "water"});
    flat.getComponent<MeshRenderer>()->setEnabled(false);
    // A calm sea round the ship for what floats there (the wavy sea is switched off in the
    // on-foot levels, and floating things move to the flat one).
    flat.addComponent<SeaSurface>().waves = calmSea(kSeaLevel);
    // Foam drifting across both.
    static const std::shared_ptr<const Texture> foamTexture = Texture::foam();
    for (GameObject* sea : {&wavy, &flat}) {
        auto& foam = sea->addComponent<TextureScroller>();
        foam.texture = foamTexture;
        foam.tiling = {40.0f, 40.0f};
        foam.scrollSpeed = {0.02f, 0.01f};
    }
    parts.controller->waveWater = {wavy, flat};
    // The water under every hull, half a metre down: what the boat's ground probe finds when
    // it is afloat (a sand bank lies above it). Left out of the navigation mesh.
    GameObject& waterline =
        object(s, "seaWaterline", {.position = {0, kSeaLevel - 1.0f, 0}, .tag = "water"});
    waterline.setLayer(kWaterLayer);
    waterline.addComponent<BoxCollider>(BoxColliderDef{.size = {2400, 1, 2400}});
}

// The battleship: a hull with a walkable deck, a bridge and gun turrets for cover. The deck
// carries the navigation surface of the on-foot levels (the whole active scene is baked, so a
// level's own walkways join it). Shown at set-up of the on-foot levels.
GameObject& battleship(MissionParts& parts) {
    Scene& s = *parts.scene;
    GameObject& ship = object(s, "battleship", {.active = false});
    // The hull draws the whole ship; the deck, the bridge, the turrets and the rails are its
    // solids, where the model shows them.
    dress(box(s, "battleshipHull", {16, 6, 80}, palette::kHull,
              {.parent = &ship, .position = {0, 1, 0}}),
          models::battleship());
    solid(s, "battleshipDeck", {16, 0.5f, 80},
          {.parent = &ship, .position = {0, 4.25f, 0}, .tag = "Ground"});
    GameObject& bridge =
        solid(s, "battleshipBridge", {8, 6, 10}, {.parent = &ship, .position = {0, 7.5f, 8}});
    GameObject& pole = shape(s, "battleshipFlagPole", Mesh::cylinder(0.08f, 5.0f), palette::kMetal,
                             {.parent = &bridge, .position = {0, 5.5f, 0}});
    flag(parts, pole, "battleshipFlag", {0.08f, 1.6f, 0}, friendFlag(), {2.4f, 1.5f});
    for (int i = 0; i < 2; ++i) {
        const float z = i == 0 ? 25.0f : -8.0f;
        solid(s, "deckTurret" + std::to_string(i + 1), {4, 2, 4},
              {.parent = &ship, .position = {0, 5.5f, z}});
    }
    // Rails along both sides; the starboard one leaves a gangway amidships to the harbour.
    solid(s, "railingL", {0.3f, 0.8f, 80}, {.parent = &ship, .position = {-7.8f, 4.9f, 0}});
    for (int part = 0; part < 2; ++part) {
        solid(s, part ? "railingRAft" : "railingRFore", {0.3f, 0.8f, 36},
              {.parent = &ship, .position = {7.8f, 4.9f, part ? -22.0f : 22.0f}});
    }
    NavMeshSurfaceDef nav;
    nav.collectObjects = NavCollectObjects::All;
    nav.layerMask = ~(1u << kWaterLayer);
    // Soldiers are slim and the decks flat: coarse voxels bake the deck and pier quickly at
    // every mission start.
    nav.settings.agentRadius = 0.4f;
    nav.settings.cellSize = 0.3f;
    ship.addComponent<NavMeshSurface>(nav);
    return ship;
}

}  // namespace

void missionWorld(MissionParts& parts) {
    Scene& s = *parts.scene;
    gameControler& c = *parts.controller;
    seas(parts);
    sound(s, "waterSound", clip(Clip::Sea), true, 0.5f);
    c.headShotSound = sound(s, "headShot", gameSound(GameSound::Hit));
    sound(s, "collectSound", gameSound(GameSound::Checkpoint));  // a checkpoint passed
    sound(s, "cheerSound", gameSound(GameSound::Fanfare));       // the course won
    sound(s, "shotSound", gameSound(GameSound::Shot), false, 0.6f);
    sound(s, "explosionSound", gameSound(GameSound::Explosion));
    sound(s, "splashSound", gameSound(GameSound::Splash));
    sound(s, "ouch", clip(Clip::Ouch));

    // Starting poses: on the battleship's stern deck; in open water south of the islands; on
    // the first path beside the carrier.
    object(s, "shooterPos", {.position = {0, 5.5f, -30}});
    object(s, "Boat1Pos", {.position = kBoatArea + Vec3{0, 0.5f, -120}});
    object(s, "autoBoatPos", {.position = kCarrierArea + Vec3{60, 0.5f, 0}});

    c.autoBoatPaths = {ringPath(parts, nullptr, "autoBoatPath1", kCarrierArea, 60.0f, 16),
                       ringPath(parts, nullptr, "autoBoatPath2", kIslandArea, 90.0f, 20)};

    parts.battleship = &battleship(parts);
}

}  // namespace tw::scenes

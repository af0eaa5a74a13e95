// The game's models are made only for drawing: a headless mission (nothing draws) plays every
// level without making one, and a renderer that draws makes the ones its frame shows, each
// once and shared by every object of its kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/render/recording_renderer.h"
#include "engine/render/render_system.h"
#include "game/models/model_list.h"
#include "game/scenes/mission_parts.h"
#include "tests/game/scenes/scenes_fixture.h"

namespace tw::test {
namespace {

// The models made so far in this process (other tests may have drawn some).
std::set<std::string> madeModels() {
    std::set<std::string> made;
    for (const models::ModelEntry& e : models::allModels()) {
        if (e.model->made()) made.insert(e.name);
    }
    return made;
}

using ModelsDrawnTest = ScenesTest;

TEST_F(ModelsDrawnTest, AHeadlessMissionMakesNoModelOnAnyLevel) {
    const std::set<std::string> before = madeModels();
    for (int level = 1; level <= kLevelCount; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        startMission(level);
        beginPlay();
        seconds(3.0f);
        EXPECT_EQ(madeModels(), before) << "nothing draws, so nothing is made";
    }
}

TEST_F(ModelsDrawnTest, ADrawnLevelMakesItsModelsOnceAndSharesThem) {
    auto owned = std::make_unique<RecordingRenderer>();
    const RecordingRenderer& recorder = *owned;
    runtime_.system<RenderSystem>().setRenderer(std::move(owned));
    startMission(2);
    beginPlay();
    frames(2);
    // The patrol boats, the islands' palms and the buoys are drawn from one mesh each.
    std::map<std::string, std::set<const Mesh*>> meshesOf;
    for (const auto& draw : recorder.meshes()) {
        for (const models::ModelEntry& e : models::allModels()) {
            if (e.model->made() && e.model->get().get() == draw.mesh)
                meshesOf[e.name].insert(draw.mesh);
        }
    }
    for (const char* name :
         {"patrolBoatHull", "patrolBoatMast", "lowPalm", "buoy", "playerBoatHull"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(meshesOf[name].size(), 1u) << "drawn, from one shared mesh";
    }
    const Mesh* patrolHull = nullptr;
    for (const models::ModelEntry& e : models::allModels()) {
        if (e.name == "patrolBoatHull") patrolHull = e.model->get().get();
    }
    int patrolHulls = 0;
    for (const auto& draw : recorder.meshes())
        patrolHulls += draw.mesh == patrolHull;
    EXPECT_EQ(patrolHulls, 4) << "the four patrol boats";
}

// Each level dresses what a child looks at in its own model: the board course's decks, kerbs,
// planks, pads, cars and barrier, the ball and board; the harbour's pier, fence, gate and
// ferry and the arrow over the person to protect; the whirlpool, the radars and the fort.
TEST_F(ModelsDrawnTest, EveryLevelDrawsItsThingsAsModels) {
    const std::map<int, std::vector<std::string>> drawnOn = {
        {1, {"battleship", "boardingRope", "helmet", "troopRifle"}},
        {2, {"patrolBoatHull", "islandHill", "sandBank", "crate"}},
        {3, {"airCarrier", "carrierRadar", "parkedJet", "steelDrum", "helicopterBody"}},
        {4,
         {"courseTrack", "courseKerb", "courseBuffer", "fallingPlank", "carPad", "carLane",
          "carBody", "carWheels", "barrierPost", "barrierArm", "hoverBoard", "boardWheels",
          "rollingBall"}},
        {5, {"whirlpool", "buoy", "patrolBoatHull"}},
        {6,
         {"tankBody", "tankTurret", "radarAntenna", "radarMast", "beaconMast", "helicopterRotor"}},
        {7, {"pier", "prisonFence", "prisonGateFrame", "ferry", "protectMarker", "knife"}},
        {8, {"fort", "woodenBarrel", "crate", "buoy", "helicopterBody"}},
    };
    auto owned = std::make_unique<RecordingRenderer>();
    const RecordingRenderer& recorder = *owned;
    runtime_.system<RenderSystem>().setRenderer(std::move(owned));
    for (const auto& [level, names] : drawnOn) {
        SCOPED_TRACE("level " + std::to_string(level));
        startMission(level);
        beginPlay();
        frames(1);
        std::set<const Mesh*> drawn;
        for (const auto& draw : recorder.meshes())
            drawn.insert(draw.mesh);
        for (const auto& batch : recorder.batches())
            drawn.insert(batch.mesh);
        for (const std::string& name : names) {
            const models::ModelEntry* entry = nullptr;
            for (const models::ModelEntry& e : models::allModels()) {
                if (e.name == name) entry = &e;
            }
            ASSERT_NE(entry, nullptr) << name;
            EXPECT_TRUE(entry->model->made() && drawn.count(entry->model->get().get()))
                << name << " is drawn";
        }
    }
}

// A child tells an enemy boat by its silhouette at the distance its guns reach from (45 m):
// there, seen through the driven boat's camera on a 720-line screen, the patrol boat's hull
// and mast stand at least 40 pixels above the water.
TEST_F(ModelsDrawnTest, APatrolBoatAtMidDistanceStandsFortyPixelsTall) {
    auto owned = std::make_unique<RecordingRenderer>();
    const RecordingRenderer& recorder = *owned;
    runtime_.system<RenderSystem>().setRenderer(std::move(owned));
    startMission(2);
    beginPlay();
    frames(1);
    const Mesh* hull = nullptr;
    const Mesh* mast = nullptr;
    for (const models::ModelEntry& e : models::allModels()) {
        if (e.name == "patrolBoatHull") hull = e.model->get().get();
        if (e.name == "patrolBoatMast") mast = e.model->get().get();
    }
    // The first patrol boat's hull, and the mast standing on it.
    const RecordingRenderer::MeshDraw* hullDraw = nullptr;
    for (const auto& draw : recorder.meshes()) {
        if (draw.mesh == hull && !hullDraw) hullDraw = &draw;
    }
    ASSERT_NE(hullDraw, nullptr);
    const Vec3 boatAt{hullDraw->localToWorld[3]};
    float top = 0.0f;
    for (const auto& draw : recorder.meshes()) {
        if (draw.mesh != hull && draw.mesh != mast) continue;
        if (glm::length(Vec3{draw.localToWorld[3]} - boatAt) > 6.0f) continue;
        for (const Vec3& p : draw.mesh->positions())
            top = std::max(top, Vec3{draw.localToWorld * Vec4{p, 1.0f}}.y);
    }
    const float above = top - scenes::kSeaLevel;
    // The height on screen of `above` metres at 45 m, under the camera's vertical field of view.
    const float projected = 0.5f * 720.0f * recorder.view().projection[1][1] * above / 45.0f;
    EXPECT_GE(projected, 40.0f) << above << " m above the water";
}

}  // namespace
}  // namespace tw::test

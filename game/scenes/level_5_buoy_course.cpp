// Level 5, at the wheel: the buoy course.
#include "game/scenes/levels.h"

#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/render/mesh.h"
#include "engine/ui/text.h"
#include "game/control/boat_phy.h"
#include "game/effects/glow_pulse.h"
#include "game/models/props.h"
#include "game/objectives/hazard_warning.h"
#include "game/objectives/water_game_over.h"
#include "game/scenes/actors.h"
#include "game/scenes/level_pieces.h"
#include "game/scenes/scene_kit.h"
#include "game/scenes/world_props.h"
#include "kits/motion/move_and_rotate.h"
#include "kits/path/path_container.h"

namespace tw::scenes {

namespace {

// Builds a zigzag of six buoy gates through the boat area and surrounds it with hazards. Gate
// positions are worked out first, since the same array places the buoys and is then handed to the
// course. The whirlpool is assembled in two halves: a small trigger that carries the game over,
// and a much wider one that carries the warning. The patrol boats are gathered as they are made,
// because the ending takes the whole list.
constexpr Color kWarningOrange{1.0f, 0.55f, 0.05f, 1.0f};

// Round the whirlpool off the course: a rim pulsing in warning orange and four glowing marks
// that stand above the waves, and a wider ring where the driver is told on screen to steer
// away, well before the swirl can take the boat.
void whirlpoolWarning(MissionParts& parts, GameObject& root, Vec3 at) {
    Scene& s = *parts.scene;
    GameObject& rim = shape(s, "hazardRim", Mesh::cylinder(13.0f, 0.15f), kWarningOrange,
                            {.parent = &root, .position = at + Vec3{0, 0.02f, 0}});
    auto& rimGlow = rim.addComponent<GlowPulse>();
    rimGlow.glowColor = kWarningOrange;
    rimGlow.periodSeconds = 0.8f;
    // Angles run 45, 135, 225 and 315 degrees, so the marks stand on the diagonals: the first is
    // about 11.3 out along both x and z.
    for (int i = 0; i < 4; ++i) {
        const float a = glm::radians(45.0f + 90.0f * static_cast<float>(i));
        GameObject& pole =
            shape(s, numbered("hazardMark", i + 1), Mesh::cylinder(0.25f, 3.5f), kWarningOrange,
                  {.parent = &root,
                   .position = at + Vec3{16.0f * std::cos(a), 1.5f, 16.0f * std::sin(a)}});
        // Placed relative to its pole, so it ends up 3.5 above the whirlpool's centre (1.5 + 2.0)
        // and follows the pole if that moves.
        GameObject& lamp = shape(s, numbered("hazardLamp", i + 1), Mesh::sphere(0.5f),
                                 palette::kMarker, {.parent = &pole, .position = {0, 2.0f, 0}});
        auto& blink = lamp.addComponent<GlowPulse>();
        blink.glowColor = kWarningOrange;
        blink.periodSeconds = 0.8f;
    }
    // The warning: some forty metres out, a few seconds' drive at full speed.
    GameObject& near = object(s, "hazardWarning", {.parent = &root, .position = at});
    // A square, not a circle: 40 out along each axis but about 57 at the corners.
    near.addComponent<BoxCollider>(BoxColliderDef{.size = {80, 6, 80}, .isTrigger = true});
    GameObject& words = canvas(s, "hazardWarningCanvas", 8);
    words.transform().setParent(&root.transform(), false);
    GameObject& line =
        label(words, "hazardWarningText", "Whirlpool! Steer away!", {0, 150}, {800, 80}, 48)
            .gameObject();
    // Hidden from the start, so the words don't show before HazardWarning, which is handed this
    // object, has a reason to use them.
    line.setActive(false);
    near.addComponent<HazardWarning>().warning = line;
}

}  // namespace

// --- Level 5: a checkpoint course through buoys, past enemy boats, sand banks and a whirlpool.
void level5(MissionParts& parts, GameObject& root) {
    std::array<Vec3, 6> gates{};
    for (int i = 0; i < 6; ++i) {
        // Even gates lie at x = -25 and odd ones at +25, while z climbs from -80 to 145 in steps
        // of 45.
        gates[i] = kBoatArea + Vec3{(i % 2 ? 25.0f : -25.0f), 0, -80.0f + 45.0f * i};
        // Buoys 7 to either side of the gate's centre leave a passage 14 wide between their
        // centres.
        buoy(parts, root, numbered("buoyL", i + 1), gates[i] + Vec3{-7, 0, 0})
            .addComponent<boatPhy>();
        buoy(parts, root, numbered("buoyR", i + 1), gates[i] + Vec3{7, 0, 0})
            .addComponent<boatPhy>();
    }
    course(parts, root, "buoy", gates);
    sandBank(parts, root, "courseBank1", kBoatArea + Vec3{0, 0, -36}, {12, 1, 26});
    sandBank(parts, root, "courseBank2", kBoatArea + Vec3{0, 0, 50}, {14, 1, 10});
    GameObject& whirlpool = model(*parts.scene, "whirlpool", models::whirlpool(),
                                  {.parent = &root, .position = kBoatArea + Vec3{-70, 0.05f, -20}});
    whirlpool.addComponent<MoveAndRotate>().rotateDegreesPerSecond = {0, 90, 0};
    // Reaches 7 from the centre along each axis, about 10 at the corners, well inside the marks
    // standing 16 out.
    whirlpool.addComponent<BoxCollider>(BoxColliderDef{.size = {14, 4, 14}, .isTrigger = true});
    whirlpool.addComponent<waterGameOver>();
    // Repeats the whirlpool's x and z by hand, so move both together. The height differs: the rim
    // ends up at 0.02, just under the whirlpool's 0.05.
    whirlpoolWarning(parts, root, kBoatArea + Vec3{-70, 0, -20});
    std::vector<GameObject*> boats;
    for (int i = 0; i < 2; ++i) {
        PathContainer& patrol =
            ringPath(parts, &root, numbered("courseGuardRoute", i + 1),
                     kBoatArea + Vec3{40.0f - 80.0f * i, 0, 30.0f * i}, 18.0f, 8);
        boats.push_back(&enemyBoat(parts, root, numbered("courseGuard", i + 1), patrol));
    }
    // The boat list is moved in here, so don't use it afterwards. The finish shares the last
    // gate's x of 25 and lies 55 further on in z.
    openSeaEnding(parts, root, 5,
                  {.gullsOver = kBoatArea,
                   .boats = std::move(boats),
                   .cratesAt = kBoatArea + Vec3{-55, 0, -110},
                   .crates = 3,
                   .finishAt = kBoatArea + Vec3{25, 0, 200}});
}

}  // namespace tw::scenes

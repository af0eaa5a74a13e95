// GullFlock: a flock of gulls wheeling over the sea (the menus, the open-sea levels). It flies
// them with a Flock each frame in game time, so they hold still while the game is paused, and
// each flaps a little out of step with the next. The masts it is given are poles the gulls
// keep clear of.
//
// Over the sea the gulls are one InstancedMeshBatch that it adds to its own object when it
// wakes: each gull a small white mesh, placed in the world by a matrix the flock writes each
// frame, so a hundred gulls cost no objects or transforms and draw in one call. The flock flies
// in the world round where its object stood when it woke; moving the object later leaves it.
//
// On a canvas (onCanvas), the gulls are sprites seen from the side against a menu's sky, made
// as children of its object: the flock's x runs across the screen and its z up it,
// pixelsPerMetre reference pixels a metre from this object's place, each gull facing the way
// it flies.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/instanced_mesh_batch.h"
#include "game/effects/flock.h"

namespace tw {

// The turn that points a gull's forward (+z) along `velocity` with its wings level (right
// stays horizontal), as Transform::lookAt would with the world's up. Not of unit length
// (Transform::setLocalRotation normalises); velocity's horizontal part must not be zero.
Quat gullFacing(Vec3 velocity);

class GullFlock : public Behaviour {
public:
    FlockDef flight;  // its center is taken from this object's position when it wakes
    std::vector<Ref<GameObject>> masts;  // each a pole from the object's position upwards
    float mastRadius = 0.4f;             // metres
    float mastHeight = 16.0f;            // metres above the mast object's position
    Color gullColor{0.96f, 0.96f, 0.94f, 1.0f};
    float flapsPerSecond = 2.5f;
    bool onCanvas = false;
    float pixelsPerMetre = 12.0f;   // on a canvas
    Vec2 gullPixels{36.0f, 14.0f};  // size of a gull sprite on a canvas, reference pixels

    // Null until it wakes.
    const Flock* flock() const { return flock_.get(); }
    // Over the sea: the batch that draws the gulls, instance i being bird i; empty until it
    // wakes and on a canvas.
    const Ref<InstancedMeshBatch>& batch() const { return batch_; }
    // On a canvas: the gulls' objects, gull i being bird i; empty over the sea.
    const std::vector<Ref<GameObject>>& gulls() const { return gulls_; }

    void awake() override;
    void update() override;

private:
    void makeSprite();
    void poseSprites(float flapSin, float flapCos);
    // Writes every gull's matrix; `all` turns every gull to its heading, not only those
    // that steered in the latest step (a few degrees at most between their turns).
    void poseInstances(float flapSin, float flapCos, bool all);
    void turnGulls(int from, int to);  // turns gulls [from, to) to their headings

    std::unique_ptr<Flock> flock_;
    Ref<InstancedMeshBatch> batch_;
    std::vector<Ref<GameObject>> gulls_;
    std::vector<FlockObstacle> obstacles_;  // refilled each frame from the masts
    std::vector<float> flapCos_, flapSin_;  // cos and sin of each gull's wing-beat offset
    // Each gull's heading as of its latest turn: forward, and right (x and z: it stays level).
    std::vector<float> forwardX_, forwardY_, forwardZ_, rightX_, rightZ_;
    std::vector<float> wingX_, wingZ_;  // that right, scaled by this frame's beat
    float flapTime_ = 0.0f;
};

}  // namespace tw

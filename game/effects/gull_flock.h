// GullFlock: a flock of gulls wheeling over the sea (the menus, the open-sea levels). It makes
// its gulls as children of its object when it wakes (each a small white mesh that flaps) and
// flies them with a Flock each frame in game time, so they hold still while the game is
// paused. The masts it is given are poles the gulls keep clear of.
//
// On a canvas (onCanvas), the gulls are sprites seen from the side against a menu's sky: the
// flock's x runs across the screen and its z up it, pixelsPerMetre reference pixels a metre
// from this object's place, each gull facing the way it flies.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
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

    const Flock* flock() const { return flock_.get(); }
    const std::vector<Ref<GameObject>>& gulls() const { return gulls_; }

    void awake() override;
    void update() override;

private:
    // This frame's pose of this object and phase of the wing beat, shared by every gull.
    struct Placing {
        Vec3 origin{0.0f};      // this object's world position
        bool shiftOnly = true;  // this object is neither turned nor scaled
        bool allTurn = false;   // every gull turns to its heading, not just those that steered
        Mat4 toLocal{1.0f};
        Quat toLocalTurn{1.0f, 0.0f, 0.0f, 0.0f};
        float flapSin = 0.0f;
        float flapCos = 1.0f;
    };
    void makeGull(int index);
    Placing placing() const;  // with the wing beat at its start
    void placeGull(int index, const Placing& at);

    std::unique_ptr<Flock> flock_;
    std::vector<Ref<GameObject>> gulls_;
    std::vector<FlockObstacle> obstacles_;  // refilled each frame from the masts
    std::vector<Vec2> flapOffsets_;         // cos and sin of each gull's wing-beat offset
    float flapTime_ = 0.0f;
};

}  // namespace tw

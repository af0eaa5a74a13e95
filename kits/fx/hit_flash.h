// HitFlash: a thing that is hit flashes white for a moment, so a child sees the shot landed.
// The combat kits call flash() for every hit that takes points off a receiver carrying one;
// every mesh below the object glows white for `seconds` of game time and is then as it was.
// Only for the eye: where nothing is drawn a flash does nothing.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/component.h"

namespace tw {
class Material;
class GameObject;
}  // namespace tw

namespace tw::fx {

class HitFlash : public Behaviour {
public:
    float seconds = 0.1f;
    float strength = 0.85f;  // how white: the glow added at its height

    // Flashes now (a flash under way starts again).
    void flash();
    bool flashing() const { return left_ > 0.0f; }

    void awake() override;
    void update() override;
    void onDestroy() override { restore(); }

    // Flashes the HitFlash on `object`, if it has one.
    static void flashOn(GameObject& object);

private:
    struct Saved {
        std::shared_ptr<Material> material;
        Color emission;
        float strength;
        bool glowing;
    };
    void restore();
    std::vector<Saved> saved_;
    float left_ = 0.0f;
};

}  // namespace tw::fx

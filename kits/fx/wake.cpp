/*
 * Measures how far the object moved since the last frame and lays foam and spray to match.
 * Fractions of a patch or drop stay owed in foamDue_ and sprayDue_, so slow frames and fast ones
 * leave about the same trail. Height is left out, so bobbing up and down is not travel.
 */
#include "kits/fx/wake.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/render/particle_system.h"
#include "kits/fx/effects.h"

namespace tw::fx {

void Wake::awake() {
    if (!ParticleSystem::forDrawing(gameObject().scene())) setEnabled(false);
}

void Wake::lateUpdate() {
    const float dt = time().deltaTime();
    const Vec3 now = transform().position();
    // The first frame has no earlier position, and a zero dt must not reach the divisions below.
    if (!known_ || !(dt > 0.0f)) {
        last_ = now;
        known_ = true;
        return;
    }
    Vec3 moved = now - last_;
    moved.y = 0.0f;
    last_ = now;
    const float metres = glm::length(moved);
    const float speed = metres / dt;
    // A jump (a boat put back at a checkpoint) leaves no trail across the sea.
    if (speed < foamFromSpeed || speed > 80.0f) return;
    const Vec3 velocity = moved / dt;
    const Vec3 right = transform().right();
    const Vec3 stern = now + transform().forward() * sternZ;
    // With 0.5 m a frame at 1.2 per metre, 0.6 is owed and nothing laid; the next frame makes 1.2,
    // lays one pair and keeps 0.2.
    foamDue_ += metres * foamPerMetre;
    const float push = std::min(speed * 0.15f, 2.0f);
    for (; foamDue_ >= 1.0f; foamDue_ -= 1.0f) {
        wake(stern + right * halfBeam, right * push);
        wake(stern - right * halfBeam, -right * push);
    }
    if (speed < sprayFromSpeed) return;
    sprayDue_ += dt * std::min(speed * 2.5f, 60.0f);
    const Vec3 bow = now + transform().forward() * bowZ;
    for (; sprayDue_ >= 1.0f; sprayDue_ -= 1.0f)
        spray(bow, velocity);
}

}  // namespace tw::fx

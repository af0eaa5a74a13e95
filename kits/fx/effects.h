// The game's effects, made of particles: what a shot, a hit, a splash, a wreck, a moving boat
// and a win look like. Each sets its particles off in the loaded scene and returns; where
// nothing is drawn (headless runs) each is one test and does nothing, and none ever changes
// what happens in the game (see ParticleSystem). Every effect that ends a thing is over in
// under a second.
//
//   fx::muzzleFlash(muzzle.position(), muzzle.forward(), fx::Side::Ours);
//   fx::tracer(muzzle.position(), hit.point, fx::Side::Ours);
//   fx::sparks(hit.point, hit.normal);
#pragma once

#include "engine/core/color.h"
#include "engine/core/math.h"

namespace tw::fx {

// Whose shot it is: ours flash and trace in yellow-white, theirs in orange-red, so a child
// sees where the danger comes from.
enum class Side { Ours = 0, Theirs = 1 };

// The world y of the still water, where splashes, rings and foam lie (0 until set).
void setWaterLevel(float y);
float waterLevel();

// A flash at a gun's muzzle, a spray of sparks along `forward` and a wisp of smoke; `scale`
// 1 for a rifle, 2 or so for a cannon.
void muzzleFlash(Vec3 muzzle, Vec3 forward, Side side, float scale = 1.0f);
// A bright streak flying from `from` to `to` at a speed a child can follow, gone on arrival.
void tracer(Vec3 from, Vec3 to, Side side);
// Where a shot strikes something solid: sparks off `normal` (need not be of length 1), a
// flash and a puff of dust; none right before the main camera, where they would fill the
// screen.
void sparks(Vec3 at, Vec3 normal);
// Water thrown up where something meets it, `at` on its surface: drops, foam and a ring
// spreading; `scale` 0.5 for a bullet, 1 for a body, 2 for a boat.
void splash(Vec3 at, float scale = 1.0f);
// A cartoon burst for a destroyed vehicle: a flash, orange puffs turning grey, smoke, a few
// tumbling pieces in `trim` and sparks; with a ring and spray when it is on the water.
void explosion(Vec3 at, float scale, Color trim, bool onWater);
// A cartoon puff for a soldier who is out: white cloud and a few glints, no body parts.
void poof(Vec3 at);
// One puff of dark smoke rising from a damaged vehicle, drifting with `drift` m/s;
// `amount` 0 to 1 makes it thicker.
void smoke(Vec3 at, Vec3 drift, float amount);
// Foam left on the water behind a moving boat, pushed out sideways along `outward` (its
// length in m/s).
void wake(Vec3 at, Vec3 outward);
// Spray thrown up at a fast boat's bow, moving with `velocity`.
void spray(Vec3 at, Vec3 velocity);
// Confetti thrown up over `centre`, across `across` (its length half the width covered).
void confetti(Vec3 centre, Vec3 across, int count);

}  // namespace tw::fx

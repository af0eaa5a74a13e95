// The kinds of particle the game's effects are made of, one pool (and one draw call) each:
// flashes, sparks and tracers that add light; fire, smoke, spray and foam laid over the
// picture; rings spreading on the water; the tumbling pieces of a wreck and confetti.
#pragma once

#include "engine/render/particle_kind.h"

namespace tw::fx {

extern const ParticleKind kFlash;     // a short burst of light facing the camera
extern const ParticleKind kSpark;     // a hot streak flying off and falling
extern const ParticleKind kTracer;    // a bright streak following a shot's path
extern const ParticleKind kFire;      // an orange puff of an explosion, turning grey
extern const ParticleKind kSmoke;     // a soft puff that rises and spreads
extern const ParticleKind kSpray;     // a drop of white water, thrown up and falling back
extern const ParticleKind kFoam;      // a patch of foam lying on the water
extern const ParticleKind kRing;      // a ring spreading on the water
extern const ParticleKind kPieces;    // a small solid piece of a wreck, tumbling
extern const ParticleKind kConfetti;  // a paper card tumbling down

}  // namespace tw::fx

// ParticleKind: what one kind of particle looks like and how it moves — a flash, a spark, a
// puff of smoke, a drop of spray. Every particle of a kind shares its look and its motion
// rules; each has its own place, velocity, size, colour, life and spin. A kind is drawn in one
// call, so a scene's effects cost as many draw calls as the kinds that have live particles.
//
// Kinds are plain definitions that live for the run (a `static const` or a constant): the
// particle system keeps a pool for each kind it has been asked to emit, found by the kind's
// address.
//
//   const ParticleKind kSmoke{.name = "smoke", .capacity = 400, .gravity = -1.5f,
//                             .drag = 0.8f, .growth = 2.5f, .fadeOutFrom = 0.3f};
#pragma once

#include "engine/core/color.h"

namespace tw {

// How a particle's quad (or cube) is turned as it is drawn.
enum class ParticleFacing {
    Camera = 0,    // a disc facing the camera, turned by its rotation
    Velocity = 1,  // a streak along its velocity, longer the faster it goes (sparks, tracers)
    Flat = 2,      // lying on the water, turned by its rotation (foam, rings)
    Tumble = 3,    // a flat card tumbling through the air (confetti)
    Cube = 4,      // a small lit cube tumbling (the pieces of a wreck)
};

// What is painted on the quad (a Cube is always a cube).
enum class ParticleShape {
    Soft = 0,    // a round blob, densest in the middle (smoke, foam, spray)
    Glow = 1,    // a bright core with a soft halo (flashes, sparks)
    Ring = 2,    // a thin circle (a ring spreading on the water)
    Square = 3,  // a hard-edged card (confetti)
};

enum class ParticleBlend {
    Alpha = 0,     // laid over what is behind by its alpha, far ones first
    Additive = 1,  // light added to what is behind (fire, flashes, sparks), in any order
};

struct ParticleKind {
    const char* name = "particles";
    // Most particles of this kind alive at once in a scene; a new one beyond it is dropped.
    int capacity = 256;
    ParticleFacing facing = ParticleFacing::Camera;
    ParticleShape shape = ParticleShape::Soft;
    ParticleBlend blend = ParticleBlend::Alpha;
    // Metres per second squared pulled down (negative floats up, as smoke does).
    float gravity = 0.0f;
    // Share of the velocity lost per second (0 keeps it; 2 slows to about a seventh in one).
    float drag = 0.0f;
    // Size at the end of a life as a multiple of the size at its start (smoke spreads: 3).
    float growth = 1.0f;
    // Share of the life over which the particle fades in from clear (0: it starts whole).
    float fadeInTo = 0.0f;
    // Share of the life after which it fades out, to clear at its end (0: from the start).
    float fadeOutFrom = 0.0f;
    // The colour it turns towards over its life, reached at its end (fire to smoke), by
    // colourShift of the way (0: it keeps its own colour).
    Color endColor = kColorWhite;
    float colorShift = 0.0f;
    // A Velocity streak is its size wide and its size plus this many seconds of its speed long.
    float stretchSeconds = 0.03f;
};

// One particle as an emitter sets it off.
struct Particle {
    Vec3 position{0.0f};  // world metres
    Vec3 velocity{0.0f};  // metres per second
    Color color = kColorWhite;
    float size = 0.5f;         // metres across (half that from the centre to the edge)
    float lifeSeconds = 1.0f;  // of game time; at least a frame's worth is kept
    float rotation = 0.0f;     // radians
    float spin = 0.0f;         // radians per second
};

// One particle as it is drawn: where, how big, in what colour, and its velocity and rotation
// (what a Velocity streak or a tumbling card needs).
struct ParticleInstance {
    Vec4 positionSize;      // world xyz, size in metres at this moment
    Vec4 color;             // faded and shifted for its age
    Vec4 velocityRotation;  // xyz metres per second, w radians
};

}  // namespace tw

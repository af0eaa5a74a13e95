// ParticlePool: the live particles of one kind in one scene, in a fixed number of slots kept
// as packed arrays (a field for every particle side by side), so that a frame's work on
// thousands of them is one pass over a few arrays. Particles age by game time only: a frame
// of 0 seconds (a paused game) leaves every one where it is.
#pragma once

#include <span>
#include <vector>

#include "engine/render/particle_kind.h"

namespace tw {

class ParticlePool {
public:
    // `kind` must outlive the pool; its capacity is fixed here (at least 1).
    explicit ParticlePool(const ParticleKind& kind);

    const ParticleKind& kind() const { return *kind_; }
    int capacity() const { return capacity_; }
    int liveCount() const { return live_; }

    // Sets a particle off; false (and nothing kept) when every slot is taken. A life under
    // a thousandth of a second counts as that.
    bool spawn(const Particle& particle);
    // Ages every live particle by `seconds` of game time, moves it by its velocity, gravity
    // and drag, retires those whose life is over, and writes the rest for drawing. A
    // negative time counts as 0.
    void advance(float seconds);
    // The live particles as last written by advance (and as spawned since, unaged); good
    // until the next spawn, advance or clear.
    std::span<const ParticleInstance> instances() const {
        return {out_.data(), static_cast<std::size_t>(live_)};
    }
    void clear() { live_ = 0; }

private:
    void write(int i);
    // Frees the slots of particles whose life is over.
    void retireEnded();

    const ParticleKind* kind_;
    int capacity_;
    int live_ = 0;
    // One entry per slot; the first live_ are the live particles.
    std::vector<float> x_, y_, z_, vx_, vy_, vz_;
    std::vector<float> age_;   // share of the life gone, 0 to 1
    std::vector<float> rate_;  // share of the life a second of game time takes
    std::vector<float> size_, rotation_, spin_;
    std::vector<Color> color_;
    std::vector<ParticleInstance> out_;
};

}  // namespace tw

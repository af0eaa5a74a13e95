// Texture: a small picture made in code (RGBA, 8 bits a channel, rows from v = 0) that a
// material lays over a mesh, repeated as the material tiles it. Shared between materials as
// std::shared_ptr<const Texture>; the GL renderer uploads each revision once.
//
// How a mesh is covered: a mesh has no texture coordinates of its own, so each face takes
// them from its local bounding box, across the two axes its normal does not point along
// (a flat sea or a deck along x and z, a flag or a wall along x and y). 0..1 spans the mesh
// once; the material's textureScale and textureOffset tile and slide it from there.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/color.h"

namespace tw {

class Texture {
public:
    // `width` × `height` texels, each `fill`. Sizes must be positive (asserts).
    Texture(int width, int height, Color fill = kColorWhite);

    // Streaks of white foam on clear water: only the streaks are opaque, so the sea's own
    // colour shows between them. Tiles seamlessly; `size` texels square (a power of two).
    static std::shared_ptr<const Texture> foam(int size = 64);
    // A flag of `stripes` horizontal bands alternating `a` and `b`, their edges waving a
    // little so that a texture sliding along u ripples like cloth. Tiles seamlessly along u.
    static std::shared_ptr<const Texture> flag(Color a, Color b, int stripes = 3, int size = 64);

    int width() const { return width_; }
    int height() const { return height_; }
    // width() × height() × 4 bytes, rows from v = 0.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    // The texel at (x, y), wrapped into the picture, as a colour.
    Color texel(int x, int y) const;
    void setTexel(int x, int y, Color color);
    // Unique across every texture of the process and new after each change.
    std::uint64_t revision() const { return revision_; }

private:
    static std::uint64_t nextRevision();

    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
    std::uint64_t revision_ = nextRevision();
};

}  // namespace tw

// MeshBuilder: low-poly models made in code, as painted toys. A model is put together from
// closed shapes — boxes with bevelled edges, cylinders and cones, spheres, profiles turned
// round an axis, outlines pushed out flat, lofts through a row of cross-sections — each placed
// by a matrix and painted one colour; noise roughens rocks and shores. build() then makes one
// Mesh of the whole (one draw call for the model): its normals flat or smoothed where faces
// meet at a shallow angle, each vertex darkened by the surfaces near it (ambient occlusion),
// and its colours per vertex.
//
//   MeshBuilder b;
//   b.box({3, 1, 7}, kHullGrey, place({0, 0.5f, 0}), 0.15f);    // a hull, edges bevelled
//   b.cylinder(0.1f, 2.0f, 8, kSteel, place({0, 2, -1}));       // its mast
//   std::shared_ptr<const Mesh> boat = b.build({.smoothDegrees = 30});
//
// Coordinates are the game's (left-handed, y up). Every shape is closed and its triangles
// are wound as Mesh's are (cross(b - a, c - a) points out of the surface), so a model made
// of shapes is closed too: each edge is shared by exactly two triangles. A placement that
// mirrors (a negative scale) keeps the faces pointing out.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/render/mesh.h"

namespace tw {

// The matrix that scales by `scale`, turns by Euler angles `euler` (degrees, the game's
// order: z, then x, then y) and moves to `position`, as a Transform would.
Mat4 place(Vec3 position, Vec3 euler = Vec3{0.0f}, Vec3 scale = Vec3{1.0f});

// Smooth noise in [-1, 1] over space, with features about a unit apart; the same point and
// seed give the same value on every run and platform build.
float valueNoise(Vec3 p, std::uint32_t seed = 0);

// How build() finishes a model.
struct MeshFinish {
    // Faces that meet at less than this angle (degrees) share their normals along the edge,
    // so the edge is drawn smooth; at 0 every face is flat. About 40 rounds a cylinder of
    // ten sides or more and keeps its caps and a box's edges crisp.
    float smoothDegrees = 0.0f;
    // How dark the surfaces nearby make a vertex: 0 not at all, 1 a fully enclosed vertex
    // black. Creases, the foot of a cabin on a deck and the underside of an overhang darken.
    float occlusion = 0.6f;
    // Metres: surfaces farther from a vertex than this do not darken it.
    float occlusionRadius = 1.0f;
};

class MeshBuilder {
public:
    // --- Shapes. Each is closed, painted `color` and placed by `at`; sizes must be positive
    // and counts at least the minimum (asserts).

    // A box of `size` centred on the origin, its edges cut back by `bevel` metres (0: sharp;
    // at most a little under half the smallest side).
    void box(Vec3 size, Color color, const Mat4& at = Mat4{1.0f}, float bevel = 0.0f);
    // An upright cylinder of `height` centred on the origin, `segments` sides (≥ 3).
    void cylinder(float radius, float height, int segments, Color color,
                  const Mat4& at = Mat4{1.0f});
    // An upright cone or frustum of `height` centred on the origin, from `bottomRadius` to
    // `topRadius` (either may be 0: a point), `segments` sides (≥ 3).
    void cone(float bottomRadius, float topRadius, float height, int segments, Color color,
              const Mat4& at = Mat4{1.0f});
    // A sphere centred on the origin, `segments` round (≥ 3) and `rings` pole to pole (≥ 2).
    void sphere(float radius, int segments, int rings, Color color, const Mat4& at = Mat4{1.0f});
    // An upright ring (a tyre, a gun tub, a life ring) of `height` centred on the origin,
    // from `innerRadius` out to `outerRadius` (0 < inner < outer), `segments` round (≥ 3).
    void tube(float innerRadius, float outerRadius, float height, int segments, Color color,
              const Mat4& at = Mat4{1.0f});
    // The profile's points (x a radius ≥ 0, y a height), from one end to the other, turned
    // round the y axis in `segments` steps (≥ 3; angle 0 on +z, growing towards +x). An end
    // off the axis is closed with a flat cap; points on the axis are poles. Listed either way.
    // A profile that ends where it starts (four points or more, off the axis) is a closed
    // loop and turns into a ring with no caps.
    void revolve(std::span<const Vec2> profile, int segments, Color color,
                 const Mat4& at = Mat4{1.0f});
    // The closed outline (x, y points, either way round, not crossing itself, at least 3)
    // pushed `depth` along z, centred on z = 0, its two faces capped.
    void extrude(std::span<const Vec2> outline, float depth, Color color,
                 const Mat4& at = Mat4{1.0f});
    // A surface through the rings in order (each closed, with the same number of points ≥ 3,
    // going round the same way; two or more rings), each end capped flat. A ring whose points
    // all meet is a point (a bow's stem, say) and needs no cap.
    void loft(std::span<const std::vector<Vec3>> rings, Color color, const Mat4& at = Mat4{1.0f});
    // Every triangle of `other`, placed by `at`.
    void add(const MeshBuilder& other, const Mat4& at = Mat4{1.0f});
    // One triangle, its front the side cross(b - a, c - a) points to. Whoever adds raw
    // triangles closes the surface themselves.
    void triangle(Vec3 a, Vec3 b, Vec3 c, Color color);

    // --- Changes to the triangles from `firstTriangle` on (0: all; triangleCount() before
    // adding a part marks where it starts).

    // Moves each vertex by up to `amplitude` metres along a smooth noise field with features
    // `wavelength` metres apart: rocks and shores lose their regular outline. Vertices at the
    // same place move alike, so a closed surface stays closed.
    void roughen(float amplitude, float wavelength, std::uint32_t seed, int firstTriangle = 0);
    // Repaints each triangle with what `paint` gives for its centre, its unit normal and its
    // colour now (a beach below a height, grass on top, a stripe at the waterline).
    void paint(const std::function<Color(Vec3 centre, Vec3 normal, Color now)>& paint,
               int firstTriangle = 0);

    int triangleCount() const { return static_cast<int>(triangles_.size()); }
    bool empty() const { return triangles_.empty(); }

    // The model as one mesh: vertices shared where position, normal and colour agree,
    // triangles of no area left out, normals and occlusion as `finish` says.
    std::shared_ptr<const Mesh> build(const MeshFinish& finish = {}) const;

private:
    struct Triangle {
        Vec3 p[3];
        Color color;
    };
    // Appends the triangle (a, b, c) turned so that its front faces `outward`.
    void facing(Vec3 a, Vec3 b, Vec3 c, Vec3 outward, Color color);
    // The triangles added since `first`, moved by `at` (and turned back round if it mirrors).
    void placeSince(std::size_t first, const Mat4& at);
    // Closes the flat polygon `ring` (in order round it) with triangles facing `outward`.
    void cap(std::span<const Vec3> ring, Vec3 outward, Color color);
    // The bands through `rings` (the last joined back to the first when `loop`, else both
    // ends capped), turned to face out and placed by `at`.
    void surface(std::span<const std::vector<Vec3>> rings, bool loop, Color color, const Mat4& at);

    std::vector<Triangle> triangles_;
};

}  // namespace tw

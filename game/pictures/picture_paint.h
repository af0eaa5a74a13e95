// How the game's pictures are painted in code: shapes given by their signed distance (negative
// inside) in the picture's unit square (u right, v down), covered with a soft edge, laid one
// over another. Internal to game/pictures.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/ui/sprite.h"

namespace tw::pictures {

// RGBA, straight alpha.
using Rgba = std::array<float, 4>;

// A picture of `width` × `height` pixels, each from `colourAt(u, v)`.
ui::SpriteRef paint(const std::string& name, int width, int height,
                    const std::function<Rgba(Vec2)>& colourAt);

// Distances, negative inside.
float circle(Vec2 p, Vec2 centre, float radius);
float box(Vec2 p, Vec2 centre, Vec2 half, float round = 0.0f);
float segment(Vec2 p, Vec2 a, Vec2 b, float radius);
float triangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c);
// `p` turned by `degrees` about `pivot` (to draw a shape turned the other way).
Vec2 turned(Vec2 p, Vec2 pivot, float degrees);

// How much a shape at distance `d` covers a pixel `pixel` wide (in u units).
float cover(float d, float pixel);
// `top` laid over `under` by its alpha times `amount`.
Rgba over(const Rgba& under, Color top, float amount);
float smooth(float edge0, float edge1, float x);

// The icons' ink: a shape in `ink` with a dark outline `outline` wide round it, over `under`.
Rgba inked(const Rgba& under, float d, float pixel, Color ink, float outline = 0.035f);

}  // namespace tw::pictures

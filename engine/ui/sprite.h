// Sprite: a picture an image shows. The pixels are shared, never copied, between the images
// that show it; the renderer uploads them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tw::ui {

struct Sprite {
    std::string name;
    int width = 0;  // pixels
    int height = 0;
    // RGBA, 4 bytes a pixel, rows from the top; may be empty for a sprite drawn as its colour.
    std::shared_ptr<const std::vector<std::uint8_t>> pixels{};
};

using SpriteRef = std::shared_ptr<const Sprite>;

}  // namespace tw::ui

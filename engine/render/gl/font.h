// Font: the interface's letters, baked once into a coverage atlas (one byte a pixel) that the
// renderer uploads. DejaVu Sans comes from a TrueType file through stb_truetype; without a
// readable file a small built-in bitmap font stands in, so text always shows. The atlas also
// holds a patch of full coverage for plain rectangles. CPU only: no GL here.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/rect.h"
#include "engine/ui/text.h"

namespace tw::gl {

struct Glyph {
    // At the baked size, pixels from the pen on the baseline, y up.
    Vec2 min{0.0f};
    Vec2 max{0.0f};
    Vec2 uvMin{0.0f};  // atlas coordinates (0..1, v down from the atlas's first row)
    Vec2 uvMax{0.0f};
    float advance = 0.0f;
    bool blank = true;  // nothing to draw (a space)
};

class Font {
public:
    // Bakes Latin-1 (32 to 255) from a TrueType file at `pixelHeight`; nullptr (and a warning
    // in the log) when the file cannot be read or parsed.
    static std::unique_ptr<Font> load(const std::filesystem::path& file, float pixelHeight = 48.0f);
    // The built-in bitmap font (ASCII only; other characters show as '?').
    static std::unique_ptr<Font> fallback();
    // DejaVu Sans from the usual places (or $TIDEWATCH_FONT), else the fallback.
    static std::unique_ptr<Font> standard();

    // The glyph of a code point; '?' for one the font lacks.
    const Glyph& glyph(char32_t codePoint) const;
    float bakedSize() const { return bakedSize_; }  // pixels of the em as baked
    float ascent() const { return ascent_; }        // above the baseline, baked pixels
    float descent() const { return descent_; }      // below it (positive), baked pixels
    float lineHeight() const { return lineHeight_; }
    bool isFallback() const { return fallback_; }

    int atlasWidth() const { return width_; }
    int atlasHeight() const { return height_; }
    const std::vector<std::uint8_t>& atlas() const { return atlas_; }
    // Atlas coordinates of a texel of full coverage.
    Vec2 solidUv() const { return solidUv_; }

private:
    Font() = default;

    float bakedSize_ = 0.0f;
    float ascent_ = 0.0f;
    float descent_ = 0.0f;
    float lineHeight_ = 0.0f;
    bool fallback_ = false;
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> atlas_;
    Vec2 solidUv_{0.0f};
    std::vector<Glyph> glyphs_;  // code points 32 and up
};

// One letter of laid-out text: where it goes on screen (pixels, origin bottom-left) and its
// part of the atlas.
struct PlacedGlyph {
    ui::Rect screen;
    Vec2 uvMin{0.0f};
    Vec2 uvMax{0.0f};
};

// Lays `utf8` out in `rect` at `pixelSize` (the em in screen pixels): lines break at "\n" and,
// between words, where a line would pass the rectangle's width; the block of lines is placed
// by `alignment`. Lines that do not fit the height run over it rather than vanish.
std::vector<PlacedGlyph> layoutText(const Font& font, std::string_view utf8, float pixelSize,
                                    const ui::Rect& rect, ui::TextAnchor alignment);

// The code points of a UTF-8 string; a malformed byte reads as U+FFFD.
std::u32string decodeUtf8(std::string_view utf8);

}  // namespace tw::gl

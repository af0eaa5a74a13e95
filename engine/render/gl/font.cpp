/*
 * Bakes letters into a one-byte-per-pixel atlas and turns UTF-8 strings into placed quads that
 * refer to it. load() and fallback() fill the same layout by different means: solid rows first,
 * glyph images below, and a glyph table indexed from code point 32. Their metrics are in baked
 * pixels with y up, so layoutText() can treat both alike, scaling by the wanted size over the
 * baked size. It decodes the string, breaks it into lines, then walks a pen along each one.
 */
#include "engine/render/gl/font.h"

#include <stb_truetype.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/platform/log.h"

namespace tw::gl {

namespace {

// Both glyph tables start here, and glyph() subtracts it to find an index; changing it also shifts
// which entry of kFallbackGlyphs stands for which character.
constexpr char32_t kFirst = 32;
constexpr char32_t kLastLatin1 = 255;
constexpr char32_t kLastAscii = 126;
// More than the one texel that solidUv_ points at, so that filtering and the first smaller mip
// levels still read full coverage there.
constexpr int kSolidRows = 4;  // full-coverage rows at the top of every atlas

// One entry per character from kFirst to kLastAscii, each holding 20 rows from the top down;
// fallback() reads bit 11 of a row as its leftmost pixel.
constexpr std::uint16_t kFallbackGlyphs[][20] = {
#include "engine/render/gl/fallback_font.inc"
};
constexpr int kFallbackWidth = 12;
constexpr int kFallbackHeight = 20;

}  // namespace

std::unique_ptr<Font> Font::load(const std::filesystem::path& file, float pixelHeight) {
    std::ifstream in(file, std::ios::binary);
    // stb_truetype keeps pointers into this buffer instead of copying it, so it must outlive the
    // uses of info and the packing below. A file that cannot be opened leaves it empty.
    std::vector<unsigned char> data{std::istreambuf_iterator<char>(in),
                                    std::istreambuf_iterator<char>()};
    stbtt_fontinfo info;
    if (data.empty() ||
        !stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0))) {
        log::warn("font: cannot read " + file.string());
        return nullptr;
    }
    std::unique_ptr<Font> font(new Font);
    font->width_ = 1024;
    font->height_ = 1024;
    font->atlas_.assign(static_cast<std::size_t>(font->width_ * font->height_), 0);
    std::fill_n(font->atlas_.begin(), kSolidRows * font->width_, std::uint8_t{255});

    const int count = static_cast<int>(kLastLatin1 - kFirst + 1);
    std::vector<stbtt_packedchar> packed(static_cast<std::size_t>(count));
    stbtt_pack_context pack;
    // The glyphs go below the solid rows; two pixels apart so that smaller mip levels blur
    // little of one letter into the next.
    unsigned char* glyphArea = font->atlas_.data() + kSolidRows * font->width_;
    // The packer sees an area shorter by the solid rows but with the atlas's full width as stride,
    // so it can neither overwrite those rows nor run past the end.
    if (!stbtt_PackBegin(&pack, glyphArea, font->width_, font->height_ - kSolidRows, font->width_,
                         2, nullptr)) {
        log::warn("font: cannot pack " + file.string());
        return nullptr;
    }
    const bool fitted = stbtt_PackFontRange(&pack, data.data(), 0, pixelHeight,
                                            static_cast<int>(kFirst), count, packed.data());
    // Ends the packing before the result is tested, so its working memory is released on failure
    // too.
    stbtt_PackEnd(&pack);
    if (!fitted) {
        log::warn("font: the atlas is too small for " + file.string());
        return nullptr;
    }

    const float scale = stbtt_ScaleForPixelHeight(&info, pixelHeight);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    font->bakedSize_ = pixelHeight;
    font->ascent_ = static_cast<float>(ascent) * scale;
    // stb_truetype gives descent as a negative number below the baseline; it is stored positive.
    // With ascent 1900, descent -500 and a pixel height of 48, the scale is 0.02, giving 38 above
    // and 10 below.
    font->descent_ = static_cast<float>(-descent) * scale;
    font->lineHeight_ = static_cast<float>(ascent - descent + gap) * scale;
    // Half a texel in from the corner is the centre of the first texel, inside the solid rows.
    font->solidUv_ = {0.5f / static_cast<float>(font->width_),
                      0.5f / static_cast<float>(font->height_)};

    const float w = static_cast<float>(font->width_);
    const float h = static_cast<float>(font->height_);
    font->glyphs_.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const stbtt_packedchar& p = packed[static_cast<std::size_t>(i)];
        Glyph& g = font->glyphs_[static_cast<std::size_t>(i)];
        g.advance = p.xadvance;
        g.blank = p.x1 <= p.x0 || p.y1 <= p.y0;
        // The packer's offsets run down from the baseline, so they are negated and swapped: yoff
        // -35 and yoff2 0 become a box from 0 to 35. The atlas keeps its v downwards, so uvMin.y
        // belongs to the top edge, max.y.
        g.min = {p.xoff, -p.yoff2};
        g.max = {p.xoff2, -p.yoff};
        // Packed positions count from glyphArea, so the solid rows are added back to get atlas
        // rows.
        g.uvMin = {p.x0 / w, (p.y0 + kSolidRows) / h};
        g.uvMax = {p.x1 / w, (p.y1 + kSolidRows) / h};
    }
    return font;
}

std::unique_ptr<Font> Font::fallback() {
    std::unique_ptr<Font> font(new Font);
    font->fallback_ = true;
    const int count = static_cast<int>(kLastAscii - kFirst + 1);
    const int perRow = 32;
    const int cellW = kFallbackWidth + 2;
    const int cellH = kFallbackHeight + 2;
    font->width_ = perRow * cellW;
    // Rounds the row count up: 95 characters at 32 a row need 3 rows, so the atlas is 4 + 3 * 22 =
    // 70 pixels high.
    font->height_ = kSolidRows + ((count + perRow - 1) / perRow) * cellH;
    font->atlas_.assign(static_cast<std::size_t>(font->width_ * font->height_), 0);
    std::fill_n(font->atlas_.begin(), kSolidRows * font->width_, std::uint8_t{255});
    font->bakedSize_ = kFallbackHeight;
    font->ascent_ = 15.0f;
    font->descent_ = 5.0f;
    font->lineHeight_ = 22.0f;
    font->solidUv_ = {0.5f / static_cast<float>(font->width_),
                      0.5f / static_cast<float>(font->height_)};
    const float w = static_cast<float>(font->width_);
    const float h = static_cast<float>(font->height_);
    font->glyphs_.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        // The one-pixel offset centres the 12 by 20 image in its 14 by 22 cell, leaving two empty
        // pixels between neighbours. 'A' is index 33, so it starts at x 15, y 27.
        const int x0 = (i % perRow) * cellW + 1;
        const int y0 = kSolidRows + (i / perRow) * cellH + 1;
        bool any = false;
        for (int r = 0; r < kFallbackHeight; ++r) {
            for (int c = 0; c < kFallbackWidth; ++c) {
                if (!(kFallbackGlyphs[i][r] & (1u << (kFallbackWidth - 1 - c)))) continue;
                font->atlas_[static_cast<std::size_t>((y0 + r) * font->width_ + x0 + c)] = 255;
                any = true;
            }
        }
        Glyph& g = font->glyphs_[static_cast<std::size_t>(i)];
        g.advance = kFallbackWidth;
        g.blank = !any;
        // Each glyph uses the whole cell as its box, from 5 below the baseline to 15 above, so
        // blank rows in the bitmap keep letters aligned.
        g.min = {0.0f, -font->descent_};
        g.max = {kFallbackWidth, kFallbackHeight - font->descent_};
        g.uvMin = {x0 / w, y0 / h};
        g.uvMax = {(x0 + kFallbackWidth) / w, (y0 + kFallbackHeight) / h};
    }
    return font;
}

std::unique_ptr<Font> Font::standard() {
    std::vector<std::filesystem::path> candidates;
    if (const char* chosen = std::getenv("TIDEWATCH_FONT"); chosen && *chosen) {
        candidates.emplace_back(chosen);
    }
    candidates.emplace_back("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
    candidates.emplace_back("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    candidates.emplace_back("/usr/share/fonts/TTF/DejaVuSans.ttf");
    for (const auto& path : candidates) {
        std::error_code ec;
        // The error_code form does not throw, and skipping absent files here keeps load() from
        // warning about each usual place that is merely missing.
        if (!std::filesystem::is_regular_file(path, ec)) continue;
        if (auto font = load(path)) return font;
    }
    log::warn("font: DejaVu Sans not found; using the built-in letters");
    return fallback();
}

const Glyph& Font::glyph(char32_t codePoint) const {
    // The last code point follows from the table's size: 255 for a loaded font, 126 for the
    // built-in one. '?' is within both, so the replacement index is valid.
    const char32_t last = kFirst + static_cast<char32_t>(glyphs_.size()) - 1;
    if (codePoint < kFirst || codePoint > last) codePoint = U'?';
    return glyphs_[codePoint - kFirst];
}

std::u32string decodeUtf8(std::string_view s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        int extra = b < 0x80           ? 0
                    : (b >> 5) == 0x6  ? 1
                    : (b >> 4) == 0xE  ? 2
                    : (b >> 3) == 0x1E ? 3
                                       : -1;
        // Also catches a sequence cut off by the end of the string, so the loop below can read its
        // continuation bytes without a bounds check.
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // Keeps the lead byte's payload bits: for C3 A9 that is 3, and (3 << 6) | 0x29 gives 233,
        // "é".
        char32_t c = extra == 0 ? b : (b & (0x3F >> extra));
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto n = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((n & 0xC0) != 0x80) ok = false;
            c = (c << 6) | (n & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Steps over one byte, not the whole sequence, so a good character right after a
            // broken lead byte is still read.
            ++i;
            continue;
        }
        out.push_back(c);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

namespace {

struct Line {
    std::u32string text;
    float width = 0.0f;  // baked pixels
};

float wordWidth(const Font& font, const std::u32string& s, std::size_t from, std::size_t to) {
    float w = 0.0f;
    for (std::size_t i = from; i < to; ++i)
        w += font.glyph(s[i]).advance;
    return w;
}

// Breaks at "\n", then between words where the line would pass `maxWidth` (baked pixels).
std::vector<Line> breakLines(const Font& font, const std::u32string& text, float maxWidth) {
    std::vector<Line> lines;
    std::size_t start = 0;
    // The <= yields a line even for empty text, and an empty last line after a final "\n";
    // layoutText() relies on there being at least one.
    while (start <= text.size()) {
        std::size_t end = text.find(U'\n', start);
        if (end == std::u32string::npos) end = text.size();
        Line line;
        std::size_t i = start;
        while (i < end) {
            std::size_t wordEnd = i;
            while (wordEnd < end && text[wordEnd] != U' ')
                ++wordEnd;
            const float w = wordWidth(font, text, i, wordEnd);
            const float space = line.text.empty() ? 0.0f : font.glyph(U' ').advance;
            // With a limit of 100, a line of 60, a space of 10 and a word of 40 make 110, so the
            // word starts a new line. A word too wide by itself stays whole on its own line.
            if (!line.text.empty() && line.width + space + w > maxWidth) {
                lines.push_back(std::move(line));
                // Moving from the line leaves its width unchanged, so it must be reset before the
                // next word is added.
                line = {};
            } else if (!line.text.empty()) {
                line.text.push_back(U' ');
                line.width += space;
            }
            line.text.append(text, i, wordEnd - i);
            line.width += w;
            i = wordEnd;
            // Skips the whole run of spaces; one is put back only if another word joins the line,
            // so trailing spaces never count in the width used for alignment.
            while (i < end && text[i] == U' ')
                ++i;
        }
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

}  // namespace

std::vector<PlacedGlyph> layoutText(const Font& font, std::string_view utf8, float pixelSize,
                                    const ui::Rect& rect, ui::TextAnchor alignment) {
    std::vector<PlacedGlyph> out;
    if (pixelSize <= 0.0f || font.bakedSize() <= 0.0f) return out;
    const float scale = pixelSize / font.bakedSize();
    // Lines are measured in baked pixels, so the width is converted: 300 screen pixels at scale
    // 0.5 allow 600.
    const std::vector<Line> lines =
        breakLines(font, decodeUtf8(utf8), rect.width / std::max(scale, 1e-6f));
    // Relies on TextAnchor's values running left, centre, right within each row, upper row first:
    // 5 is column 2, row 1, the middle right.
    const int a = static_cast<int>(alignment);
    const int column = a % 3;  // 0 left, 1 centre, 2 right
    const int row = a / 3;     // 0 upper, 1 middle, 2 lower
    const float lineHeight = font.lineHeight() * scale;
    const float block = font.ascent() * scale + font.descent() * scale +
                        lineHeight * static_cast<float>(lines.size() - 1);
    // The top edge of the block, with y up. For the middle row, a height of 100 and a block of 40
    // put it at rect.y + 70, leaving 30 above and below.
    const float top = row == 0   ? rect.y + rect.height
                      : row == 1 ? rect.y + (rect.height + block) * 0.5f
                                 : rect.y + block;
    float baseline = top - font.ascent() * scale;
    for (const Line& line : lines) {
        const float width = line.width * scale;
        float pen = column == 0   ? rect.x
                    : column == 1 ? rect.x + (rect.width - width) * 0.5f
                                  : rect.x + rect.width - width;
        for (char32_t c : line.text) {
            const Glyph& g = font.glyph(c);
            if (!g.blank) {
                PlacedGlyph p;
                p.screen = {pen + g.min.x * scale, baseline + g.min.y * scale,
                            (g.max.x - g.min.x) * scale, (g.max.y - g.min.y) * scale};
                p.uvMin = g.uvMin;
                p.uvMax = g.uvMax;
                out.push_back(p);
            }
            // Blank glyphs move the pen too; otherwise the words would run together.
            pen += g.advance * scale;
        }
        baseline -= lineHeight;
    }
    return out;
}

}  // namespace tw::gl

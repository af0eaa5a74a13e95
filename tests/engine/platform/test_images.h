// Image files for tests: pictures with known pixels, and a small PNG writer that can make the
// shapes stb_image_write does not (interlaced, palette, 16-bit) or lie in its header.
#pragma once

#include <stb_image_write.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/image_decoder.h"

namespace tw::test {

// A width x height picture whose every pixel differs from its neighbours.
inline Image gradientImage(int width, int height) {
    Image image{width, height, {}};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.pixels.push_back(static_cast<std::uint8_t>(x * 40));
            image.pixels.push_back(static_cast<std::uint8_t>(y * 40));
            image.pixels.push_back(static_cast<std::uint8_t>(x * 7 + y * 13));
            image.pixels.push_back(static_cast<std::uint8_t>(255 - x - y));
        }
    }
    return image;
}

inline Image solidImage(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    Image image{width, height, {}};
    for (int i = 0; i < width * height; ++i)
        image.pixels.insert(image.pixels.end(), {r, g, b, 255});
    return image;
}

inline void appendToString(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                               static_cast<std::size_t>(size));
}

inline std::string jpegFile(const Image& image) {
    std::string file;
    stbi_write_jpg_to_func(appendToString, &file, image.width, image.height, 4, image.pixels.data(),
                           90);
    return file;
}

inline std::string bmpFile(const Image& image) {
    std::string file;
    stbi_write_bmp_to_func(appendToString, &file, image.width, image.height, 4,
                           image.pixels.data());
    return file;
}

inline void appendBigEndian32(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>(value >> shift));
}

inline std::uint32_t crc32(std::string_view bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

inline void appendChunk(std::string& png, std::string_view type, std::string_view data) {
    appendBigEndian32(png, static_cast<std::uint32_t>(data.size()));
    const std::string typed = std::string(type) + std::string(data);
    png += typed;
    appendBigEndian32(png, crc32(typed));
}

// zlib data in stored (uncompressed) blocks.
inline std::string zlibStored(std::string_view raw) {
    std::string out("\x78\x01", 2);
    std::size_t at = 0;
    do {
        const std::size_t length = std::min<std::size_t>(raw.size() - at, 65535);
        const bool last = at + length == raw.size();
        out.push_back(last ? 1 : 0);
        out.push_back(static_cast<char>(length & 0xFF));
        out.push_back(static_cast<char>(length >> 8));
        out.push_back(static_cast<char>(~length & 0xFF));
        out.push_back(static_cast<char>((~length >> 8) & 0xFF));
        out.append(raw.substr(at, length));
        at += length;
    } while (at < raw.size());
    std::uint32_t a = 1, b = 0;
    for (unsigned char byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    appendBigEndian32(out, (b << 16) | a);
    return out;
}

struct PngShape {
    std::uint32_t width = 1;
    std::uint32_t height = 1;
    int depth = 8;   // bits per channel (or palette index)
    int colour = 6;  // PNG colour type: 0 grey, 2 RGB, 3 palette, 4 grey-alpha, 6 RGBA
    bool interlaced = false;
    std::string palette;  // PLTE data, RGB triples, for colour type 3
};

// A PNG file of `shape` whose image data is `scanlines` (filtered rows, passes one after another
// when interlaced), stored uncompressed.
inline std::string pngFile(const PngShape& shape, std::string_view scanlines) {
    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    appendBigEndian32(header, shape.width);
    appendBigEndian32(header, shape.height);
    header.push_back(static_cast<char>(shape.depth));
    header.push_back(static_cast<char>(shape.colour));
    header.push_back(0);  // deflate
    header.push_back(0);  // adaptive filtering
    header.push_back(shape.interlaced ? 1 : 0);
    appendChunk(png, "IHDR", header);
    if (!shape.palette.empty()) appendChunk(png, "PLTE", shape.palette);
    appendChunk(png, "IDAT", zlibStored(scanlines));
    appendChunk(png, "IEND", "");
    return png;
}

// `png` with the size in its header replaced and the header's checksum made to match, so that
// only the size is wrong.
inline std::string withClaimedSize(std::string png, std::uint32_t width, std::uint32_t height) {
    std::string size;
    appendBigEndian32(size, width);
    appendBigEndian32(size, height);
    png.replace(16, 8, size);  // signature 8, chunk length 4, "IHDR" 4
    std::string crc;
    appendBigEndian32(crc, crc32(std::string_view(png).substr(12, 4 + 13)));
    png.replace(12 + 4 + 13, 4, crc);
    return png;
}

// `jpeg` with the size in its baseline frame header replaced; unchanged if it has none.
inline std::string withClaimedJpegSize(std::string jpeg, std::uint16_t width,
                                       std::uint16_t height) {
    std::size_t at = 2;  // after the start-of-image marker
    while (at + 4 <= jpeg.size() && static_cast<unsigned char>(jpeg[at]) == 0xFF) {
        const auto marker = static_cast<unsigned char>(jpeg[at + 1]);
        const std::size_t length = (static_cast<unsigned char>(jpeg[at + 2]) << 8) |
                                   static_cast<unsigned char>(jpeg[at + 3]);
        if (marker == 0xC0 && at + 9 <= jpeg.size()) {
            // length (2 bytes), precision (1), then height and width (2 each)
            const char size[4] = {static_cast<char>(height >> 8), static_cast<char>(height & 0xFF),
                                  static_cast<char>(width >> 8), static_cast<char>(width & 0xFF)};
            jpeg.replace(at + 5, 4, size, 4);
            break;
        }
        at += 2 + length;
    }
    return jpeg;
}

}  // namespace tw::test

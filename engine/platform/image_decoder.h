// Decoding downloaded images (PNG through libpng, JPEG through libjpeg-turbo) into RGBA pixels,
// with the header read first so that the limits are checked before any pixel is decoded, and
// PNG writing (stb_image_write, which never sees outside bytes) for tools and tests. Safe on
// hostile input: anything that is not a well-formed image within the limits is refused.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

struct Image {
    int width = 0;                     // pixels
    int height = 0;                    // pixels
    std::vector<std::uint8_t> pixels;  // RGBA8, rows from the top, width * height * 4 bytes
};

struct ImageLimits {
    std::size_t maxBytes = 1 << 20;  // size of the encoded file
    int maxWidth = 1024;             // pixels
    int maxHeight = 1024;            // pixels
};

enum class ImageFormat { Unknown = 0, Png = 1, Jpeg = 2 };

// The format that the leading bytes announce; Unknown for every other kind of data.
ImageFormat imageFormatOf(std::string_view bytes);

// Decodes a PNG or JPEG file held in `bytes` (any bytes; nothing is kept after the call).
// Empty (and a warning in the log) for any other format, for data that does not decode or
// that the library warns about (cut short, corrupt), for a file over limits.maxBytes, for an
// image larger than the limits, for a PNG whose compressed data goes on past what its size
// needs, and for a JPEG of more than 100 scans. Text, profile and other chunks a PNG icon does
// not need are skipped unread; colour profiles and gamma are not applied.
std::optional<Image> decodeImage(std::string_view bytes, const ImageLimits& limits = {});

// The image as a PNG file. `image` must be well formed (positive size, width * height * 4 bytes).
std::string encodePng(const Image& image);

}  // namespace tw

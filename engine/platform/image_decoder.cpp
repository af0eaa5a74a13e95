#include "engine/platform/image_decoder.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <array>
#include <limits>

#include "engine/core/assert.h"
#include "engine/platform/log.h"

namespace tw {

namespace {

constexpr std::string_view pngSignature("\x89PNG\r\n\x1a\n", 8);
constexpr std::string_view jpegSignature("\xff\xd8\xff", 3);

std::uint32_t readBigEndian32(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

// Bytes of filtered scanlines a PNG of this shape inflates to (one filter byte a row; seven
// reduced passes when interlaced).
std::uint64_t pngRawSize(std::uint64_t width, std::uint64_t height, std::uint64_t bitsPerPixel,
                         bool interlaced) {
    auto passSize = [&](std::uint64_t w, std::uint64_t h) -> std::uint64_t {
        if (w == 0 || h == 0) return 0;
        return h * (1 + (w * bitsPerPixel + 7) / 8);
    };
    if (!interlaced) return passSize(width, height);
    static constexpr std::array<std::uint64_t, 7> xStart{0, 4, 0, 2, 0, 1, 0};
    static constexpr std::array<std::uint64_t, 7> yStart{0, 0, 4, 0, 2, 0, 1};
    static constexpr std::array<std::uint64_t, 7> xStep{8, 8, 4, 4, 2, 2, 1};
    static constexpr std::array<std::uint64_t, 7> yStep{8, 8, 8, 4, 4, 2, 2};
    std::uint64_t total = 0;
    for (std::size_t pass = 0; pass < 7; ++pass) {
        const std::uint64_t w =
            width > xStart[pass] ? (width - xStart[pass] + xStep[pass] - 1) / xStep[pass] : 0;
        const std::uint64_t h =
            height > yStart[pass] ? (height - yStart[pass] + yStep[pass] - 1) / yStep[pass] : 0;
        total += passSize(w, h);
    }
    return total;
}

// stb_image inflates a PNG's image data into a buffer that grows without bound, so a small file
// can claim gigabytes (a decompression bomb). This walks the chunks and inflates the data into
// a buffer only as large as the declared size needs; true when the file is complete and its
// data fits. The header must be the first chunk and the only one, and within the limits: the
// buffer is sized from it, and a second header would size it from one that no decoder reads.
bool pngInflatesWithinSize(std::string_view bytes, const ImageLimits& limits) {
    std::size_t at = pngSignature.size();
    std::string compressed;
    std::uint64_t rawSize = 0;
    bool haveHeader = false;
    bool haveEnd = false;
    while (at + 12 <= bytes.size()) {
        const std::uint32_t length = readBigEndian32(bytes, at);
        const std::string_view type = bytes.substr(at + 4, 4);
        if (length > bytes.size() - at - 12) return false;
        const std::string_view data = bytes.substr(at + 8, length);
        if (type == "IHDR") {
            if (length != 13 || haveHeader || at != pngSignature.size()) return false;
            const std::uint64_t width = readBigEndian32(data, 0);
            const std::uint64_t height = readBigEndian32(data, 4);
            if (width == 0 || height == 0 || width > static_cast<std::uint64_t>(limits.maxWidth) ||
                height > static_cast<std::uint64_t>(limits.maxHeight)) {
                return false;
            }
            const auto depth = static_cast<unsigned char>(data[8]);
            const auto colour = static_cast<unsigned char>(data[9]);
            const bool interlaced = data[12] != 0;
            std::uint64_t channels = 0;
            switch (colour) {
                case 0:
                    channels = 1;
                    break;  // grey
                case 2:
                    channels = 3;
                    break;  // RGB
                case 3:
                    channels = 1;
                    break;  // palette
                case 4:
                    channels = 2;
                    break;  // grey and alpha
                case 6:
                    channels = 4;
                    break;  // RGBA
                default:
                    return false;
            }
            if (depth == 0 || depth > 16) return false;
            rawSize = pngRawSize(width, height, channels * depth, interlaced);
            haveHeader = true;
        } else if (type == "IDAT") {
            compressed.append(data);
        } else if (type == "IEND") {
            haveEnd = true;
            break;
        }
        at += 12 + length;
    }
    // A file cut short, even just in its end chunk, is refused like any other damage.
    if (!haveHeader || !haveEnd || compressed.empty()) return false;
    const std::uint64_t room = rawSize + rawSize / 16 + 1024;
    if (room > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
    if (compressed.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        return false;
    }
    std::vector<char> out(room);
    const int inflated = stbi_zlib_decode_buffer(
        out.data(), static_cast<int>(room), compressed.data(), static_cast<int>(compressed.size()));
    return inflated >= 0;
}

std::nullopt_t refuse(const char* why, const char* detail = nullptr) {
    std::string message = std::string("image refused: ") + why;
    if (detail != nullptr) message += std::string(" (") + detail + ")";
    log::warn(message);
    return std::nullopt;
}

}  // namespace

ImageFormat imageFormatOf(std::string_view bytes) {
    if (bytes.starts_with(pngSignature)) return ImageFormat::Png;
    if (bytes.starts_with(jpegSignature)) return ImageFormat::Jpeg;
    return ImageFormat::Unknown;
}

std::optional<Image> decodeImage(std::string_view bytes, const ImageLimits& limits) {
    TW_ASSERT(limits.maxWidth > 0 && limits.maxHeight > 0, "image limits must be positive");
    TW_ASSERT(limits.maxWidth <= 16384 && limits.maxHeight <= 16384,
              "image limits above 16384 pixels are not supported");

    const ImageFormat format = imageFormatOf(bytes);
    if (format == ImageFormat::Unknown) return refuse("not a PNG or JPEG file");
    if (bytes.size() > limits.maxBytes ||
        bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        return refuse("the file is too large");
    }

    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int width = 0;
    int height = 0;
    int channels = 0;
    if (stbi_info_from_memory(data, length, &width, &height, &channels) == 0) {
        return refuse("the header does not decode");
    }
    if (width <= 0 || height <= 0 || width > limits.maxWidth || height > limits.maxHeight) {
        return refuse("the image is larger than allowed");
    }
    if (format == ImageFormat::Png && !pngInflatesWithinSize(bytes, limits)) {
        return refuse("the PNG data is damaged or expands beyond its size");
    }

    int decodedWidth = 0;
    int decodedHeight = 0;
    stbi_uc* pixels = stbi_load_from_memory(data, length, &decodedWidth, &decodedHeight, &channels,
                                            STBI_rgb_alpha);
    if (pixels == nullptr) return refuse("the pixels do not decode", stbi_failure_reason());
    if (decodedWidth != width || decodedHeight != height) {
        stbi_image_free(pixels);
        return refuse("the decoded size differs from the header");
    }
    Image image;
    image.width = width;
    image.height = height;
    const std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    image.pixels.assign(pixels, pixels + size);
    stbi_image_free(pixels);
    return image;
}

std::string encodePng(const Image& image) {
    TW_ASSERT(image.width > 0 && image.height > 0, "encodePng needs a positive size");
    TW_ASSERT(image.pixels.size() == static_cast<std::size_t>(image.width) *
                                         static_cast<std::size_t>(image.height) * 4,
              "encodePng needs width * height * 4 bytes of RGBA");
    std::string file;
    auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                   static_cast<std::size_t>(size));
    };
    if (stbi_write_png_to_func(append, &file, image.width, image.height, 4, image.pixels.data(),
                               image.width * 4) == 0) {
        log::error("image: PNG encoding failed");
        return {};
    }
    return file;
}

}  // namespace tw

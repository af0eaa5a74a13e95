/*
 * Picks a decoder by the file's leading bytes, checks the encoded size and hands the data to the
 * PNG or JPEG reader, turning a refusal into one log warning and an empty result. Writing goes the
 * other way, from RGBA pixels to a PNG held in a string.
 */
#include "engine/platform/image_decoder.h"

#include <stb_image_write.h>

#include <limits>

#include "engine/base/assert.h"
#include "engine/platform/image_readers.h"
#include "engine/platform/log.h"

namespace tw {

namespace {

constexpr std::string_view pngSignature("\x89PNG\r\n\x1a\n", 8);
constexpr std::string_view jpegSignature("\xff\xd8\xff", 3);

// Returns nullopt so that a caller can log and leave in one return statement.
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
    // At the 16384 ceiling an image takes 16384 * 16384 * 4 bytes, which is 1 GiB.
    TW_ASSERT(limits.maxWidth > 0 && limits.maxHeight > 0, "image limits must be positive");
    TW_ASSERT(limits.maxWidth <= 16384 && limits.maxHeight <= 16384,
              "image limits above 16384 pixels are not supported");

    const ImageFormat format = imageFormatOf(bytes);
    if (format == ImageFormat::Unknown) return refuse("not a PNG or JPEG file");
    // Both readers require the signature and size checks to have passed. The second bound holds
    // whatever maxBytes says, because readJpeg passes the size on as an unsigned long.
    if (bytes.size() > limits.maxBytes ||
        bytes.size() > static_cast<std::size_t>(std::numeric_limits<long>::max())) {
        return refuse("the file is too large");
    }

    Image image;
    const detail::ImageRefusal refusal = format == ImageFormat::Png
                                             ? detail::readPng(bytes, limits, image)
                                             : detail::readJpeg(bytes, limits, image);
    if (!refusal.why.empty()) {
        return refuse(refusal.why.c_str(),
                      refusal.detail.empty() ? nullptr : refusal.detail.c_str());
    }
    return image;
}

std::string encodePng(const Image& image) {
    TW_ASSERT(image.width > 0 && image.height > 0, "encodePng needs a positive size");
    TW_ASSERT(image.pixels.size() == static_cast<std::size_t>(image.width) *
                                         static_cast<std::size_t>(image.height) * 4,
              "encodePng needs width * height * 4 bytes of RGBA");
    std::string file;
    // The writer takes a plain function pointer, so the lambda captures nothing and reaches `file`
    // through the context argument. Each call adds to the end.
    auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                   static_cast<std::size_t>(size));
    };
    // The last argument is the row stride in bytes: 100 pixels wide gives 400. On failure the
    // caller gets an empty string.
    if (stbi_write_png_to_func(append, &file, image.width, image.height, 4, image.pixels.data(),
                               image.width * 4) == 0) {
        log::error("image: PNG encoding failed");
        return {};
    }
    return file;
}

}  // namespace tw

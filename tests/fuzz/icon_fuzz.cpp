// Icon files as they arrive from the cross-promotion server, through the decoder the feed
// controller uses. The first byte picks the limits (the game's own, or small ones, so the size
// checks are reached by small inputs too); the rest is the file. A decoded image must respect
// the limits and hold exactly width * height RGBA pixels; a small one must survive a PNG round
// trip unchanged.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/platform/image_decoder.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    tw::ImageLimits limits;  // what the game uses for icons
    if (data[0] & 1) {
        limits.maxWidth = 1 + (data[0] >> 1) % 32;
        limits.maxHeight = 1 + (data[0] >> 4) % 32;
        limits.maxBytes = 1 << 16;
    }
    const std::string_view file(reinterpret_cast<const char*>(data + 1), size - 1);
    const auto image = tw::decodeImage(file, limits);
    if (!image) return 0;
    FUZZ_CHECK(image->width > 0 && image->height > 0, "a decoded image has a size");
    FUZZ_CHECK(image->width <= limits.maxWidth && image->height <= limits.maxHeight,
               "a decoded image is within the limits");
    FUZZ_CHECK(file.size() <= limits.maxBytes, "a decoded file is within the byte limit");
    FUZZ_CHECK(image->pixels.size() == static_cast<std::size_t>(image->width) *
                                           static_cast<std::size_t>(image->height) * 4,
               "a decoded image holds width * height RGBA pixels");
    if (image->width * image->height <= 64 * 64) {
        const auto again = tw::decodeImage(tw::encodePng(*image), {});
        FUZZ_CHECK(again && again->width == image->width && again->height == image->height &&
                       again->pixels == image->pixels,
                   "a decoded image survives a PNG round trip");
    }
    return 0;
}

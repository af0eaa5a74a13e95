// PNG files through libpng. libpng reports errors by longjmp, so the calls that can fail run
// in small functions that hold no object with a destructor between setjmp and the jump; the
// pixel buffer is made by the caller before the jump point.
#include <png.h>

#include <csetjmp>
#include <cstring>
#include <vector>

#include "engine/platform/image_readers.h"

namespace tw::detail {

namespace {

// Chunks that a downloaded icon never needs; left unread, so no text or profile is inflated.
constexpr png_byte kIgnoredChunks[] = "iCCP\0iTXt\0tEXt\0zTXt\0sPLT\0eXIf\0";
constexpr int kIgnoredChunkCount = 6;
// Room for any one chunk that is still read (a palette is 768 bytes).
constexpr png_alloc_size_t kLargestChunk = 1 << 16;

struct PngInput {
    std::string_view bytes;
    std::size_t at = 0;
    char error[200] = {};
    bool extraData = false;  // more image data than the size needs (a decompression bomb)
    bool overLimit = false;  // the header's size is beyond the limits
};

void onRead(png_structp png, png_bytep out, png_size_t count) {
    auto* input = static_cast<PngInput*>(png_get_io_ptr(png));
    if (count > input->bytes.size() - input->at) png_error(png, "the file ends early");
    std::memcpy(out, input->bytes.data() + input->at, count);
    input->at += count;
}

void onError(png_structp png, png_const_charp message) {
    auto* input = static_cast<PngInput*>(png_get_error_ptr(png));
    std::strncpy(input->error, message, sizeof input->error - 1);
    png_longjmp(png, 1);
}

void onWarning(png_structp png, png_const_charp message) {
    auto* input = static_cast<PngInput*>(png_get_error_ptr(png));
    // libpng stops inflating at the first surplus byte and reports it as a warning.
    if (std::strstr(message, "Too much image data") != nullptr ||
        std::strstr(message, "Extra compressed data") != nullptr) {
        input->extraData = true;
    }
    if (std::strstr(message, "exceeds user limit") != nullptr) input->overLimit = true;
}

class PngReader {
public:
    explicit PngReader(PngInput& input) {
        png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, &input, onError, onWarning);
        if (png_ != nullptr) info_ = png_create_info_struct(png_);
        if (info_ != nullptr) png_set_read_fn(png_, &input, onRead);
    }
    ~PngReader() { png_destroy_read_struct(&png_, info_ != nullptr ? &info_ : nullptr, nullptr); }
    PngReader(const PngReader&) = delete;
    PngReader& operator=(const PngReader&) = delete;

    bool usable() const { return info_ != nullptr; }

    // Reads up to the image data and sets the output to RGBA8; false on any error.
    bool readHeader(int maxWidth, int maxHeight, png_uint_32& width, png_uint_32& height) {
        if (setjmp(png_jmpbuf(png_))) return false;
        // A header beyond the limits fails here, before any row buffer is made.
        png_set_user_limits(png_, static_cast<png_uint_32>(maxWidth),
                            static_cast<png_uint_32>(maxHeight));
        png_set_chunk_malloc_max(png_, kLargestChunk);
        png_set_chunk_cache_max(png_, 64);
        png_set_keep_unknown_chunks(png_, PNG_HANDLE_CHUNK_NEVER, kIgnoredChunks,
                                    kIgnoredChunkCount);
        png_read_info(png_, info_);
        width = png_get_image_width(png_, info_);
        height = png_get_image_height(png_, info_);
        png_set_expand(png_);  // palette and low-bit grey to 8 bits, transparency to alpha
        png_set_scale_16(png_);
        png_set_gray_to_rgb(png_);
        png_set_add_alpha(png_, 0xff, PNG_FILLER_AFTER);
        png_set_interlace_handling(png_);
        png_read_update_info(png_, info_);
        return png_get_rowbytes(png_, info_) == static_cast<png_size_t>(width) * 4;
    }

    // Decodes every row into `rows` and reads on to the end chunk; false on any error.
    bool readPixels(png_bytepp rows) {
        if (setjmp(png_jmpbuf(png_))) return false;
        png_read_image(png_, rows);
        png_read_end(png_, nullptr);
        return true;
    }

private:
    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
};

}  // namespace

ImageRefusal readPng(std::string_view bytes, const ImageLimits& limits, Image& image) {
    PngInput input;
    input.bytes = bytes;
    PngReader reader(input);
    if (!reader.usable()) return {kHeaderBad, "out of memory"};
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    if (!reader.readHeader(limits.maxWidth, limits.maxHeight, width, height)) {
        if (input.overLimit) return {kTooLarge, {}};
        return {kHeaderBad, input.error};
    }
    if (width == 0 || height == 0 || width > static_cast<png_uint_32>(limits.maxWidth) ||
        height > static_cast<png_uint_32>(limits.maxHeight)) {
        return {kTooLarge, {}};
    }
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    std::vector<png_bytep> rows(height);
    for (png_uint_32 y = 0; y < height; ++y)
        rows[y] = pixels.data() + static_cast<std::size_t>(y) * width * 4;
    if (!reader.readPixels(rows.data())) {
        if (std::strstr(input.error, "ends early") != nullptr) {
            return {"the PNG data is damaged or cut short", input.error};
        }
        return {kPixelsBad, input.error};
    }
    if (input.extraData) return {"the PNG data is damaged or expands beyond its size", {}};
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    image.pixels = std::move(pixels);
    return {};
}

}  // namespace tw::detail

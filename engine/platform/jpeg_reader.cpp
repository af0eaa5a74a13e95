// JPEG files through libjpeg-turbo. Its errors arrive by longjmp, so the calls that can fail
// run in small functions that hold no object with a destructor between setjmp and the jump;
// the pixel buffer is made by the caller first. A warning (corrupt data that libjpeg would
// paper over with grey) counts as an error: a damaged icon is refused, not shown half grey.
// jpeglib.h needs size_t and FILE declared before it.
#include <cstddef>
#include <cstdio>
// clang-format off
#include <jpeglib.h>
// clang-format on

#include <csetjmp>
#include <cstring>
#include <vector>

#include "engine/platform/image_readers.h"

namespace tw::detail {

namespace {

// A baseline file has one scan per colour; progressive ones a dozen or so. Thousands of tiny
// scans are a known way to make a small file cost seconds.
constexpr int kMostScans = 100;
// Working memory libjpeg may take (a 1024 x 1024 progressive image needs about 6 MB).
constexpr long kMostWorkingMemory = 64L << 20;

struct JpegErrors {
    jpeg_error_mgr manager;  // first: libjpeg hands back a pointer to it
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX] = {};
};

[[noreturn]] void onError(j_common_ptr info) {
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->jump, 1);
}

void onMessage(j_common_ptr info, int level) {
    if (level < 0) onError(info);  // a warning: the data is damaged
}

void onProgress(j_common_ptr info) {
    if (!info->is_decompressor) return;
    auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
    if (decompress->input_scan_number > kMostScans) {
        auto* errors = reinterpret_cast<JpegErrors*>(info->err);
        std::snprintf(errors->message, sizeof errors->message, "more than %d scans", kMostScans);
        std::longjmp(errors->jump, 1);
    }
}

class JpegReader {
public:
    explicit JpegReader(std::string_view bytes) {
        info_.err = jpeg_std_error(&errors_.manager);
        errors_.manager.error_exit = onError;
        errors_.manager.emit_message = onMessage;
        progress_.progress_monitor = onProgress;
        if (setjmp(errors_.jump)) return;
        jpeg_create_decompress(&info_);
        created_ = true;
        info_.progress = &progress_;
        info_.mem->max_memory_to_use = kMostWorkingMemory;
        jpeg_mem_src(&info_, reinterpret_cast<const unsigned char*>(bytes.data()),
                     static_cast<unsigned long>(bytes.size()));
    }
    ~JpegReader() {
        if (created_) jpeg_destroy_decompress(&info_);
    }
    JpegReader(const JpegReader&) = delete;
    JpegReader& operator=(const JpegReader&) = delete;

    bool usable() const { return created_; }
    const char* message() const { return errors_.message; }

    // Reads the markers up to the first scan and asks for RGBA output; false on any error.
    bool readHeader(JDIMENSION& width, JDIMENSION& height) {
        if (setjmp(errors_.jump)) return false;
        jpeg_read_header(&info_, TRUE);
        width = info_.image_width;
        height = info_.image_height;
        info_.out_color_space = JCS_EXT_RGBA;
        return true;
    }

    // Decodes every row into `pixels` (width * height * 4 bytes); false on any error.
    bool readPixels(std::uint8_t* pixels, JDIMENSION width, JDIMENSION height) {
        if (setjmp(errors_.jump)) return false;
        jpeg_start_decompress(&info_);
        if (info_.output_width != width || info_.output_height != height ||
            info_.output_components != 4) {
            std::snprintf(errors_.message, sizeof errors_.message, "unexpected output shape");
            return false;
        }
        while (info_.output_scanline < height) {
            JSAMPROW row = pixels + static_cast<std::size_t>(info_.output_scanline) * width * 4;
            jpeg_read_scanlines(&info_, &row, 1);
        }
        jpeg_finish_decompress(&info_);
        return true;
    }

private:
    jpeg_decompress_struct info_{};
    JpegErrors errors_{};
    jpeg_progress_mgr progress_{};
    bool created_ = false;
};

}  // namespace

ImageRefusal readJpeg(std::string_view bytes, const ImageLimits& limits, Image& image) {
    JpegReader reader(bytes);
    if (!reader.usable()) return {kHeaderBad, reader.message()};
    JDIMENSION width = 0;
    JDIMENSION height = 0;
    if (!reader.readHeader(width, height)) return {kHeaderBad, reader.message()};
    if (width == 0 || height == 0 || width > static_cast<JDIMENSION>(limits.maxWidth) ||
        height > static_cast<JDIMENSION>(limits.maxHeight)) {
        return {kTooLarge, {}};
    }
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    if (!reader.readPixels(pixels.data(), width, height)) return {kPixelsBad, reader.message()};
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    image.pixels = std::move(pixels);
    return {};
}

}  // namespace tw::detail

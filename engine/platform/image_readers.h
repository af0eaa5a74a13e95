// The decoders behind decodeImage, one per format, on libraries made for hostile input. Each
// reads the header first and checks the size against the limits before any pixel is decoded;
// each turns any damage, warning included, into a refusal with a reason for the log.
#pragma once

#include <string>
#include <string_view>

#include "engine/platform/image_decoder.h"

namespace tw::detail {

// Why a file was refused; empty `why` means it decoded.
struct ImageRefusal {
    std::string why;     // the reason the log shows, e.g. "the image is larger than allowed"
    std::string detail;  // the library's own message, when it gave one
};

// Each fills `image` (RGBA8, rows from the top) and returns an empty refusal, or leaves
// `image` empty and says why. `bytes` must start with the format's signature and be within
// limits.maxBytes.
ImageRefusal readPng(std::string_view bytes, const ImageLimits& limits, Image& image);
ImageRefusal readJpeg(std::string_view bytes, const ImageLimits& limits, Image& image);

inline constexpr const char* kTooLarge = "the image is larger than allowed";
inline constexpr const char* kHeaderBad = "the header does not decode";
inline constexpr const char* kPixelsBad = "the pixels do not decode";

}  // namespace tw::detail

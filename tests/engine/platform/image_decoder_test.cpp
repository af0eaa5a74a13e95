/*
 * Checks decoding from file bytes to RGBA pixels: exact for PNG, close for JPEG, and no value for
 * input the decoder turns away. Input is built in memory by the test helpers, apart from a few
 * fuzzed JPEGs read from disk. The fixture keeps standard error captured for the length of a test,
 * and tests that care about the reason for a refusal swap that capture for a fresh one to read the
 * warning. The last test asks for survival more than results: damaged bytes may decode or not, but
 * a decoded picture must have the size it claims.
 */
#include "engine/platform/image_decoder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "tests/engine/platform/test_images.h"

namespace tw {
namespace {

using test::gradientImage;
using test::pngFile;
using test::PngShape;

// Decoding logs a warning for each refused file; tests that expect refusals keep it quiet.
class ImageDecoderTest : public ::testing::Test {
protected:
    // GoogleTest allows one stderr capture at a time. The capture opened here is the one TearDown
    // closes, and a test body that needs its own has to end this one first.
    void SetUp() override { ::testing::internal::CaptureStderr(); }
    void TearDown() override { ::testing::internal::GetCapturedStderr(); }

    // The warning that decoding `bytes` writes; empty when it decodes.
    static std::string refusalOf(const std::string& bytes, const ImageLimits& limits) {
        ::testing::internal::GetCapturedStderr();
        ::testing::internal::CaptureStderr();
        // The capture from SetUp has been ended and a new one begun, so the text read below
        // belongs to this call alone. Another capture is opened afterwards because TearDown
        // expects one to end.
        const bool decoded = decodeImage(bytes, limits).has_value();
        std::string warning = ::testing::internal::GetCapturedStderr();
        ::testing::internal::CaptureStderr();
        return decoded ? "" : warning;
    }
};

TEST_F(ImageDecoderTest, PngRoundTripsExactly) {
    // Width and height differ, so swapped dimensions would show.
    const Image original = gradientImage(5, 3);
    const std::optional<Image> decoded = decodeImage(encodePng(original));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, 5);
    EXPECT_EQ(decoded->height, 3);
    EXPECT_EQ(decoded->pixels, original.pixels);
}

TEST_F(ImageDecoderTest, JpegDecodesToOpaqueRgba) {
    const std::optional<Image> decoded =
        decodeImage(test::jpegFile(test::solidImage(16, 8, 200, 40, 90)));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, 16);
    EXPECT_EQ(decoded->height, 8);
    // 16 x 8 pixels at 4 bytes make 512. The test stops here on a mismatch, because the checks
    // below index into the buffer.
    ASSERT_EQ(decoded->pixels.size(), 16u * 8u * 4u);
    // Lossy: the colour comes back close, the alpha exactly.
    EXPECT_NEAR(decoded->pixels[0], 200, 6);
    EXPECT_NEAR(decoded->pixels[1], 40, 6);
    EXPECT_NEAR(decoded->pixels[2], 90, 6);
    EXPECT_EQ(decoded->pixels[3], 255);
}

// Shapes that the expansion check must size right, or it would turn good PNGs away.
TEST_F(ImageDecoderTest, PngShapesBeyondPlainRgbaDecode) {
    // Interlaced 3 x 3 RGBA: the seven passes hold 1x1, -, -, 1x1, 2x1, 1x2 and 3x1 pixels.
    const Image picture = gradientImage(3, 3);
    // Pixels are stored row by row, 4 bytes apiece, so pixel(1, 2) starts at byte (2 * 3 + 1) * 4
    // = 28.
    auto pixel = [&](int x, int y) {
        return std::string(reinterpret_cast<const char*>(&picture.pixels[(y * 3 + x) * 4]), 4);
    };
    // A PNG scanline starts with a filter byte, and 0 means unfiltered, so the pixel bytes can
    // follow as they are. Passes without pixels add no scanline and so no filter byte: the stream
    // is 6 filter bytes plus 36 pixel bytes, 42 in total.
    const std::string filter(1, '\0');
    std::string passes;
    passes += filter + pixel(0, 0);                              // pass 1
    passes += filter + pixel(2, 0);                              // pass 4
    passes += filter + pixel(0, 2) + pixel(2, 2);                // pass 5
    passes += filter + pixel(1, 0) + filter + pixel(1, 2);       // pass 6
    passes += filter + pixel(0, 1) + pixel(1, 1) + pixel(2, 1);  // pass 7

    PngShape interlaced{3, 3, 8, 6, true, ""};
    PngShape grey16{2, 1, 16, 0, false, ""};
    PngShape palette1bit{8, 1, 1, 3, false, std::string("\x00\x00\x00\xff\xff\xff", 6)};
    struct Case {
        const char* name;
        std::string file;
        std::vector<std::uint8_t> firstPixel;
    };
    // The strings carry explicit lengths because they contain zero bytes, at which a plain literal
    // would end. The 16-bit grey sample 0x8000 comes out as 128. In the palette row 0x80 has its
    // top bit set, so the first pixel takes palette entry 1, white.
    const Case cases[] = {
        {"interlaced RGBA", pngFile(interlaced, passes), {0, 0, 0, 255}},
        {"16-bit grey",
         pngFile(grey16, std::string("\0\x80\x00\xff\xff", 5)),
         {128, 128, 128, 255}},
        {"1-bit palette", pngFile(palette1bit, std::string("\0\x80", 2)), {255, 255, 255, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<Image> decoded = decodeImage(c.file);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(std::vector<std::uint8_t>(decoded->pixels.begin(), decoded->pixels.begin() + 4),
                  c.firstPixel);
    }
    // The loop compares first pixels only; this full comparison shows that the interlaced passes
    // were put back in their places.
    EXPECT_EQ(decodeImage(cases[0].file)->pixels, picture.pixels);
}

TEST_F(ImageDecoderTest, RefusesWhatIsNotASmallPngOrJpeg) {
    const std::string png = encodePng(gradientImage(8, 8));
    const std::string jpeg = test::jpegFile(gradientImage(8, 8));
    // 60000 fits the 16-bit size fields of a JPEG. The check that follows makes sure the helper
    // did change the header; otherwise the case below would test an ordinary file.
    const std::string hugeJpeg = test::withClaimedJpegSize(jpeg, 60000, 60000);
    ASSERT_NE(hugeJpeg, jpeg);
    // A 1 x 1 header over image data that inflates to 4 MiB.
    const std::string bomb =
        test::withClaimedSize(encodePng(test::solidImage(1024, 1024, 0, 0, 0)), 1, 1);
    // A 1 x 1 picture in 8-bit RGBA needs 5 inflated bytes: a filter byte and one pixel. Keeping
    // the file under 1 MiB shows that the inflated data is what is large, not the file.
    ASSERT_LT(bomb.size(), 1u << 20);

    struct Case {
        const char* name;
        std::string bytes;
        ImageLimits limits;
        const char* reason;  // part of the warning
    };
    const char* notPngOrJpeg = "not a PNG or JPEG";
    const char* tooBig = "larger than allowed";
    const char* damaged = "decode";
    // The limits are file bytes, width and height, in that order. A cut at 20 bytes ends after the
    // 8-byte signature, the chunk length and type, and the width. At 4 bytes a pixel, 20000 x
    // 10000 comes to 800,000,000 bytes and fits an int, while 100000 x 100000 does not, so sizes
    // on both sides of an overflow are covered.
    const Case cases[] = {
        {"empty", "", {}, notPngOrJpeg},
        {"text", "not an image at all", {}, notPngOrJpeg},
        {"GIF", std::string("GIF89a\x01\x00\x01\x00\x00\x00\x00;", 14), {}, notPngOrJpeg},
        {"BMP", test::bmpFile(gradientImage(4, 4)), {}, notPngOrJpeg},
        {"PNG signature only", png.substr(0, 8), {}, damaged},
        {"PNG cut in its header", png.substr(0, 20), {}, damaged},
        {"PNG cut in its data", png.substr(0, png.size() / 2), {}, "damaged"},
        {"JPEG cut short", jpeg.substr(0, jpeg.size() / 2), {}, damaged},
        {"PNG claiming 100000 x 100000", test::withClaimedSize(png, 100000, 100000), {}, tooBig},
        {"PNG claiming 20000 x 10000", test::withClaimedSize(png, 20000, 10000), {}, tooBig},
        {"JPEG claiming 60000 x 60000", hugeJpeg, {}, tooBig},
        {"PNG wider than allowed", encodePng(gradientImage(1025, 1)), {}, tooBig},
        {"PNG taller than allowed", encodePng(gradientImage(1, 9)), {1 << 20, 1024, 8}, tooBig},
        {"file larger than allowed", png, {png.size() - 1, 1024, 1024}, "file is too large"},
        {"PNG that inflates far past its size", bomb, {}, "expands beyond its size"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string warning = refusalOf(c.bytes, c.limits);
        EXPECT_NE(warning.find(c.reason), std::string::npos) << "warning: " << warning;
    }
    // The limits themselves are inclusive.
    EXPECT_TRUE(decodeImage(png, {png.size(), 8, 8}));
}

// JPEG files a fuzzer made, whose Huffman code counts add up to more than 256: they once made
// the decoder write and read past its tables. Each is refused, with nothing touched (ASan).
TEST_F(ImageDecoderTest, FuzzedJpegsWithOverfullHuffmanTablesAreRefused) {
    for (const char* name :
         {"huffman-assert.jpg", "huffman-read-overflow.jpg", "huffman-table-write-overflow.jpg"}) {
        SCOPED_TRACE(name);
        std::ifstream in(std::string(TW_HOSTILE_IMAGES_DIR) + "/" + name, std::ios::binary);
        ASSERT_TRUE(in);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        // The signature has to pass, so that the refusal below comes from a later step and not
        // from the format check.
        ASSERT_EQ(imageFormatOf(bytes), ImageFormat::Jpeg);
        EXPECT_NE(refusalOf(bytes, {}).find("image refused"), std::string::npos);
    }
}

TEST_F(ImageDecoderTest, FormatComesFromTheLeadingBytes) {
    EXPECT_EQ(imageFormatOf(encodePng(gradientImage(1, 1))), ImageFormat::Png);
    EXPECT_EQ(imageFormatOf(test::jpegFile(gradientImage(1, 1))), ImageFormat::Jpeg);
    EXPECT_EQ(imageFormatOf(test::bmpFile(gradientImage(1, 1))), ImageFormat::Unknown);
    // Three bytes that only begin the 8-byte PNG signature are not enough.
    EXPECT_EQ(imageFormatOf("\x89PN"), ImageFormat::Unknown);
}

// Hostile input never crashes (ASan watches our side): random bytes behind each signature,
// every truncation of a PNG, and random byte changes to a PNG and a JPEG.
TEST_F(ImageDecoderTest, SurvivesDamagedAndRandomData) {
    // The fixed seed gives the same sequence on each run, so a failure can be repeated.
    std::mt19937 random(20240611);
    auto randomBytes = [&](std::size_t count) {
        std::string bytes(count, '\0');
        for (char& b : bytes)
            b = static_cast<char>(random() & 0xFF);
        return bytes;
    };
    const std::string png = encodePng(gradientImage(12, 9));
    const std::string jpeg = test::jpegFile(gradientImage(12, 9));

    // The results are ignored: these calls only have to return. The real signature in front
    // carries the random bytes past the format check.
    for (int i = 0; i < 300; ++i) {
        decodeImage(std::string("\x89PNG\r\n\x1a\n", 8) + randomBytes(random() % 400));
        decodeImage(std::string("\xff\xd8\xff", 3) + randomBytes(random() % 400));
    }
    // Runs from the empty string to one byte short of the whole file. A partial PNG must give no
    // picture at all rather than a partly filled one.
    for (std::size_t length = 0; length < png.size(); ++length) {
        EXPECT_FALSE(decodeImage(png.substr(0, length))) << "cut at " << length;
    }
    for (const std::string* original : {&png, &jpeg}) {
        for (int i = 0; i < 500; ++i) {
            std::string damaged = *original;
            // The bound is drawn anew before each pass, so a copy gets between one and four
            // changes. The index starts at 3, which leaves the three leading bytes, and with them
            // the JPEG signature, intact.
            for (int change = 0; change < 1 + static_cast<int>(random() % 4); ++change) {
                damaged[3 + random() % (damaged.size() - 3)] = static_cast<char>(random() & 0xFF);
            }
            const std::optional<Image> decoded = decodeImage(damaged);
            // A change can land where the file still decodes, so neither outcome is a failure and
            // only the buffer size is checked.
            if (decoded) {
                EXPECT_EQ(decoded->pixels.size(),
                          static_cast<std::size_t>(decoded->width * decoded->height * 4));
            }
        }
    }
}

}  // namespace
}  // namespace tw

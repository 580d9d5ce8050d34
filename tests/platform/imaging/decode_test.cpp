/*
 * Checks imaging::decode end to end: PNG and JPEG files made by the imaging_test writers must come
 * back as bgra8 pixels, and damaged, empty, null or oversized inputs must return false with a
 * non-empty error. Decoded bundles the flag, image and error of one call so a test can check all
 * three. DecodeDamaged runs one test per builder in damaged_cases and also requires that a failed
 * call leaves the caller's Image as it was. The oversize test passes a max_side limit and matches
 * the error text by prefix.
 */
#include "file_builders.h"

#include "imaging/decode.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using namespace imaging_test;

struct Decoded {
    bool ok = false;
    imaging::Image image;
    std::string error;
};

// Passes the vector's pointer and size straight through, so an empty Bytes reaches decode with
// size 0.
Decoded decode(const Bytes& data)
{
    Decoded result;
    result.ok = imaging::decode(data.data(), data.size(), result.image, result.error);
    return result;
}

// ASSERT_TRUE inside this void helper returns only from the helper, so after a failed decode the
// pixel checks are skipped while the calling test goes on, already marked failed.
void expect_picture(const Decoded& decoded, const Picture& expected)
{
    ASSERT_TRUE(decoded.ok) << decoded.error;
    EXPECT_EQ(decoded.image.format, imaging::PixelFormat::bgra8);
    EXPECT_EQ(decoded.image.width, expected.width);
    EXPECT_EQ(decoded.image.height, expected.height);
    EXPECT_EQ(decoded.image.pixels, expected.bgra);
}

// Alpha 0x40 on the last pixel checks that partial transparency survives the PNG round trip byte
// for byte.
TEST(DecodePng, KeepsEveryPixelAndAlpha)
{
    const Picture picture = sample_picture(0x40);
    expect_picture(decode(write_png(picture.width, picture.height, picture.bgra)), picture);
}

// Stored values, as an image editor shows them: a channel of 50 * 257 reads back as 50, not as
// the brighter value of linear light turned to sRGB.
TEST(DecodePng, SixteenBitSamplesKeepTheirStoredValues)
{
    // Pixel two has 1000 in blue, and 1000 / 257 = 3.89 must come out as 4, so the eight-bit value
    // is rounded, not truncated; its alpha of 128 shows that colours are not scaled by alpha
    // either.
    const std::vector<uint16_t> rgba = {50 * 257, 128 * 257, 250 * 257, 65535,
                                        0,        65535,     1000,      128 * 257};
    const Decoded decoded = decode(write_png16(2, 1, rgba));
    ASSERT_TRUE(decoded.ok) << decoded.error;
    // Output is b, g, r, a, so each pixel's first and third values trade places with the rgba
    // input: 50, 128, 250 becomes 250, 128, 50.
    EXPECT_EQ(decoded.image.pixels, (Bytes{250, 128, 50, 255, 4, 255, 0, 128}));
}

TEST(DecodeJpeg, GivesOpaquePixelsCloseToTheOriginal)
{
    // Flat 8x8 tiles survive JPEG at best quality within a few levels.
    Picture picture{16, 8, {}};
    // Left tile is b=200, r=30, right tile b=20, r=220, with green 60 in both; each covers exactly
    // one 8 x 8 block, so no block mixes the two colours.
    for (uint32_t y = 0; y < 8; ++y)
        for (uint32_t x = 0; x < 16; ++x)
            picture.bgra.insert(picture.bgra.end(),
                                {uint8_t(x < 8 ? 200 : 20), 60, uint8_t(x < 8 ? 30 : 220), 255});
    const Decoded decoded = decode(write_jpeg(16, 8, picture.bgra));
    ASSERT_TRUE(decoded.ok) << decoded.error;
    EXPECT_EQ(decoded.image.width, 16u);
    EXPECT_EQ(decoded.image.height, 8u);
    ASSERT_EQ(decoded.image.pixels.size(), picture.bgra.size());
    // Alpha is compared as well and must stay within 4 of 255, since the writer drops alpha and
    // the decoded JPEG is opaque.
    for (std::size_t i = 0; i < picture.bgra.size(); ++i)
        EXPECT_NEAR(decoded.image.pixels[i], picture.bgra[i], 4) << "byte " << i;
}

struct DamagedCase {
    const char* name;
    Bytes (*make)();
};

// 64 x 64 is large enough that halving or scrambling hits pixel data and not only the header; i *
// 7 + i / 13 steps by 7 or 8, so neighbouring bytes never match.
Bytes big_png()
{
    Bytes pixels(64 * 64 * 4);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<uint8_t>(i * 7 + i / 13);
    return write_png(64, 64, pixels);
}

// Same pixels as big_png; progressive selects the multi-scan layout used by the oversize test.
Bytes big_jpeg(bool progressive = false)
{
    Bytes pixels(64 * 64 * 4);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<uint8_t>(i * 7 + i / 13);
    return write_jpeg(64, 64, pixels, progressive);
}

Bytes cut_in_half(Bytes data)
{
    data.resize(data.size() / 2);
    return data;
}

// x * 31 + 17 never equals x modulo 256 (30 * x is even, -17 is odd), so every byte in the middle
// third changes.
Bytes scramble_middle(Bytes data)
{
    for (std::size_t i = data.size() / 3; i < data.size() * 2 / 3; ++i)
        data[i] = static_cast<uint8_t>(data[i] * 31 + 17);
    return data;
}

Bytes png_with_huge_size()
{
    // Offset 16 is the 8 signature bytes plus the 4-byte length and 4-byte type; the new bytes
    // spell 0x00010000, a width of 65536, while the data still describes 64 x 64.
    Bytes data = big_png();
    // IHDR width, big-endian, right after the signature and the chunk's length and type.
    data[16] = 0x00, data[17] = 0x01, data[18] = 0x00, data[19] = 0x00;
    return data;
}

// Each entry builds its bytes on demand; the captureless lambdas convert to the plain function
// pointer DamagedCase holds.
const DamagedCase damaged_cases[] = {
    {"png_truncated", [] { return cut_in_half(big_png()); }},
    {"png_scrambled", [] { return scramble_middle(big_png()); }},
    {"png_signature_only", [] { return Bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'}; }},
    {"png_huge_size", png_with_huge_size},
    {"jpeg_truncated", [] { return cut_in_half(big_jpeg()); }},
    {"jpeg_scrambled", [] { return scramble_middle(big_jpeg()); }},
    {"jpeg_marker_only", [] { return Bytes{0xff, 0xd8, 0xff}; }},
    {"bmp_truncated", [] { return cut_in_half(make_bmp(sample_picture(), 24, false)); }},
    {"bmp_header_only", [] { return Bytes{'B', 'M', 0, 0}; }},
    {"tga_truncated", [] { return cut_in_half(make_tga(sample_picture(), {})); }},
    {"tga_rle_truncated", [] { return cut_in_half(make_tga(sample_picture(), {32, true})); }},
    {"dds_truncated", [] { return make_dds_header(8, 8, "DXT1"); }},
    {"dds_unknown_code", [] { return make_dds_header(4, 4, "ATI2"); }},
    {"unknown_format", [] { return Bytes{'h', 'e', 'l', 'l', 'o'}; }},
    {"empty", [] { return Bytes{}; }},
};

// Lets gtest print a parameter by its name instead of dumping the struct's bytes.
void PrintTo(const DamagedCase& c, std::ostream* out) { *out << c.name; }

class DecodeDamaged : public testing::TestWithParam<DamagedCase> {};

// Width 7 is a marker: after a failed decode it must still read 7 and pixels must stay empty, so
// the caller's Image is left untouched.
TEST_P(DecodeDamaged, FailsWithAReasonAndLeavesTheImage)
{
    const Bytes data = GetParam().make();
    imaging::Image image;
    image.width = 7;
    std::string error;
    EXPECT_FALSE(imaging::decode(data.data(), data.size(), image, error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(image.width, 7u);
    EXPECT_TRUE(image.pixels.empty());
}

// Each case's name becomes the test's suffix; gtest accepts only letters, digits and underscores
// there, so new names must keep to those.
INSTANTIATE_TEST_SUITE_P(Imaging, DecodeDamaged, testing::ValuesIn(damaged_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// A header that claims a huge picture over a few bytes of data.
Bytes png_1gib_from_69_bytes()
{
    return {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48,
            0x44, 0x52, 0x00, 0x00, 0x40, 0x00, 0x00, 0x00, 0x40, 0x00, 0x08, 0x06, 0x00, 0x00,
            0x00, 0xa9, 0xc8, 0x10, 0x84, 0x00, 0x00, 0x00, 0x0c, 0x49, 0x44, 0x41, 0x54, 0x78,
            0x9c, 0x63, 0x60, 0xa0, 0x3d, 0x00, 0x00, 0x00, 0x64, 0x00, 0x01, 0x86, 0x64, 0x3c,
            0x35, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
}

// The frame header's height and width (after the marker, its length and the precision).
Bytes jpeg_claiming_16384(Bytes data, uint8_t frame_marker)
{
    // i + 8 < size keeps all four written bytes in range; only the first matching marker pair is
    // changed.
    for (std::size_t i = 0; i + 8 < data.size(); ++i)
        if (data[i] == 0xff && data[i + 1] == frame_marker) {
            // Offset 5 skips the two marker bytes, the two length bytes and the precision byte;
            // 0x4000 is 16384, big-endian, for both height and width.
            data[i + 5] = 0x40, data[i + 6] = 0x00, data[i + 7] = 0x40, data[i + 8] = 0x00;
            break;
        }
    return data;
}

// reason is compared as a prefix of the error, so a case may fix only the start of the message.
struct OversizeCase {
    const char* name;
    Bytes data;
    uint32_t max_side;
    const char* reason;
};

// Refused from the header, or before libjpeg reserves whole-picture buffers, not after
// reserving memory for every pixel.
TEST(Decode, APictureIsRefusedBeforeItsMemoryIsReserved)
{
    // Limits of 32 and 63 sit below the 64-pixel side of big_png and big_jpeg, so those cases fail
    // only on the limit; the damaged files keep the library's own largest_side.
    const OversizeCase cases[] = {
        {"png_1gib", png_1gib_from_69_bytes(), imaging::largest_side,
         "damaged PNG: 69 bytes cannot hold a picture of 16384 x 16384"},
        {"png_above_device", big_png(), 32, "image of 64 x 64 is larger than 32 pixels on a side"},
        {"jpeg_above_device", big_jpeg(), 63, "image of 64 x 64 is larger than 63 pixels on a side"},
        {"progressive_jpeg_huge", jpeg_claiming_16384(big_jpeg(true), 0xc2), imaging::largest_side,
         "damaged JPEG: Backing store not supported"},
        {"baseline_jpeg_huge", jpeg_claiming_16384(big_jpeg(), 0xc0), imaging::largest_side, "damaged JPEG"},
    };
    for (const OversizeCase& c : cases) {
        imaging::Image image;
        std::string error;
        EXPECT_FALSE(imaging::decode(c.data.data(), c.data.size(), image, error, c.max_side)) << c.name;
        // rfind from position 0 can only match at the start, so this is 0 exactly when error
        // begins with reason.
        EXPECT_EQ(error.rfind(c.reason, 0), 0u) << c.name << ": " << error;
        EXPECT_TRUE(image.pixels.empty()) << c.name;
    }
    imaging::Image fits;
    std::string error;
    // A limit equal to the side, 64, must be accepted; big_png is called twice, but it is
    // deterministic, so both temporaries hold the same bytes and size.
    EXPECT_TRUE(imaging::decode(big_png().data(), big_png().size(), fits, error, 64)) << error;
    // The progressive file decodes under the same limit, so the refusal above comes from the
    // claimed 16384 size, not from progressive coding.
    const Bytes progressive = big_jpeg(true);
    EXPECT_TRUE(imaging::decode(progressive.data(), progressive.size(), fits, error, 64)) << error;
}

TEST(Decode, NullDataFails)
{
    imaging::Image image;
    std::string error;
    // A null pointer with a non-zero size must fail with a reason rather than be read.
    EXPECT_FALSE(imaging::decode(nullptr, 100, image, error));
    EXPECT_FALSE(error.empty());
}

} // namespace

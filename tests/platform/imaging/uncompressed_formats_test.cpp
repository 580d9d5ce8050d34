/*
 * Checks that BMP and TGA files decode into top-down bgra8 pixels, whether built from
 * sample_picture or written byte by byte here. UncompressedLayouts covers both row orders, 24 and
 * 32 bits and TGA run-length coding against one expected picture. The DecodeBmp and DecodeTga
 * tests trace palettes, bit-field masks and run packets by hand. DecodeHostile feeds headers that
 * claim impossible sizes, counts or offsets and requires a refusal with a reason.
 */
#include "file_builders.h"

#include "imaging/decode.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace imaging_test;

// EXPECT rather than ASSERT: after a failure the empty image is still returned, so the caller's
// comparisons fail too and show what came back.
imaging::Image decode_ok(const Bytes& data)
{
    imaging::Image image;
    std::string error;
    EXPECT_TRUE(imaging::decode(data.data(), data.size(), image, error)) << error;
    return image;
}

struct LayoutCase {
    const char* name;
    Bytes (*make)(const Picture&);
    // False for 24-bit files, which store no alpha and so decode as opaque.
    bool keeps_alpha;
};

const LayoutCase layout_cases[] = {
    {"bmp24_bottom_up", [](const Picture& p) { return make_bmp(p, 24, false); }, false},
    {"bmp24_top_down", [](const Picture& p) { return make_bmp(p, 24, true); }, false},
    {"bmp32_bottom_up", [](const Picture& p) { return make_bmp(p, 32, false); }, true},
    {"bmp32_top_down", [](const Picture& p) { return make_bmp(p, 32, true); }, true},
    {"tga24", [](const Picture& p) { return make_tga(p, {24, false, false}); }, false},
    {"tga24_top", [](const Picture& p) { return make_tga(p, {24, false, true}); }, false},
    {"tga32", [](const Picture& p) { return make_tga(p, {32, false, false}); }, true},
    {"tga32_top", [](const Picture& p) { return make_tga(p, {32, false, true}); }, true},
    {"tga24_rle", [](const Picture& p) { return make_tga(p, {24, true, false}); }, false},
    {"tga32_rle_top", [](const Picture& p) { return make_tga(p, {32, true, true}); }, true},
};

void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.name; }

class UncompressedLayouts : public testing::TestWithParam<LayoutCase> {};

TEST_P(UncompressedLayouts, DecodeToTopDownBgra)
{
    const Picture written = sample_picture(0x40);
    Picture expected = written;
    if (!GetParam().keeps_alpha)
        expected.bgra[23] = 0xff;
    const imaging::Image image = decode_ok(GetParam().make(written));
    EXPECT_EQ(image.format, imaging::PixelFormat::bgra8);
    EXPECT_EQ(image.width, 3u);
    EXPECT_EQ(image.height, 2u);
    EXPECT_EQ(image.pixels, expected.bgra);
}

INSTANTIATE_TEST_SUITE_P(Imaging, UncompressedLayouts, testing::ValuesIn(layout_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DecodeBmp, ReadsAHandWrittenFile)
{
    // 2 x 2, 24 bits, bottom-up, rows padded to 8 bytes: bottom row blue, green; top row red, white.
    const Bytes file{'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,
                     40, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 1, 0, 24, 0,
                     0, 0, 0, 0, 16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                     255, 0, 0, 0, 255, 0, 0, 0,
                     0, 0, 255, 255, 255, 255, 0, 0};
    // File size 70 = 54 header bytes + 2 rows of 8, each 6-byte row carrying 2 padding bytes. The
    // bottom row comes first in the file, so the output starts with the top row: red, white, then
    // blue, green, all with alpha 255.
    const imaging::Image image = decode_ok(file);
    EXPECT_EQ(image.pixels, (Bytes{0, 0, 255, 255, 255, 255, 255, 255,
                                   255, 0, 0, 255, 0, 255, 0, 255}));
}

// Pictures saved with a palette of at most 256 colours: each pixel is an index into it.
TEST(DecodeBmp, ReadsAnEightBitPalettedFile)
{
    // 2 x 2, bottom-up, three colours: blue, red, green. The bottom row is green, blue; the top
    // row red, red. Rows padded to 4 bytes.
    const Bytes file{'B', 'M', 74, 0, 0, 0, 0, 0, 0, 0, 66, 0, 0, 0,
                     40, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 1, 0, 8, 0,
                     0, 0, 0, 0, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0,
                     255, 0, 0, 0, 0, 0, 255, 0, 0, 255, 0, 0,
                     2, 0, 0, 0,
                     1, 1, 0, 0};
    // Pixels start at 66 = 54 + 3 palette entries of 4 bytes, with the colour count 3 at offset
    // 46. Bottom row indices 2, 0 give green, blue and top row 1, 1 gives red, red, so the output
    // reads red, red, green, blue.
    const imaging::Image image = decode_ok(file);
    EXPECT_EQ(image.format, imaging::PixelFormat::bgra8);
    EXPECT_EQ(image.width, 2u);
    EXPECT_EQ(image.height, 2u);
    EXPECT_EQ(image.pixels, (Bytes{0, 0, 255, 255, 0, 0, 255, 255,
                                   0, 255, 0, 255, 255, 0, 0, 255}));
}

TEST(DecodeBmp, ThirtyTwoBitsWithoutAnyAlphaAreOpaque)
{
    Picture picture = sample_picture();
    for (std::size_t i = 3; i < picture.bgra.size(); i += 4)
        picture.bgra[i] = 0;
    // A 32-bit file whose alpha bytes are all zero must come back opaque, equal to
    // sample_picture's own alpha of 255.
    const imaging::Image image = decode_ok(make_bmp(picture, 32, false));
    EXPECT_EQ(image.pixels, sample_picture().bgra);
}

TEST(DecodeBmp, BitFieldsPlaceChannelsByMask)
{
    // One pixel stored as 0xRRGGBBAA with a V4-sized header that carries the alpha mask.
    Bytes file{'B', 'M'};
    put32(file, 0);
    put32(file, 0);
    // 14 + 108: pixel data follows the file header and the 108-byte V4 header directly.
    put32(file, 14 + 108);
    put32(file, 108);
    put32(file, 1);
    put32(file, 1);
    put16(file, 1);
    put16(file, 32);
    // Compression 3 selects bit fields; the five zeros are image size, both resolutions and both
    // colour counts, and then come the red, green, blue and alpha masks.
    put32(file, 3);
    for (int i = 0; i < 5; ++i)
        put32(file, 0);
    for (uint32_t mask : {0xff000000u, 0x00ff0000u, 0x0000ff00u, 0x000000ffu})
        put32(file, mask);
    file.resize(14 + 108, 0);
    // Read as a little-endian word the pixel is 0x11223344: red 0x11, green 0x22, blue 0x33, alpha
    // 0x44, which come out in b, g, r, a order as 33 22 11 44.
    put32(file, 0x11223344);
    EXPECT_EQ(decode_ok(file).pixels, (Bytes{0x33, 0x22, 0x11, 0x44}));
}

TEST(DecodeTga, RunsMayCrossRows)
{
    // 2 x 2, 24 bits, top origin: one run of three red pixels, then a raw packet of one blue.
    const Bytes file{0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 2, 0, 24, 0x20,
                     0x82, 0, 0, 255,
                     0x00, 255, 0, 0};
    // 0x82 is a run packet of 2 + 1 = 3 red pixels, filling the top row and spilling into the
    // first pixel of the second; 0x00 is a raw packet of one blue pixel.
    EXPECT_EQ(decode_ok(file).pixels, (Bytes{0, 0, 255, 255, 0, 0, 255, 255,
                                             0, 0, 255, 255, 255, 0, 0, 255}));
}

TEST(DecodeTga, RunBeyondTheLastPixelIsClipped)
{
    const Bytes file{0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 24, 0,
                     0xff, 1, 2, 3};
    // 0xff asks for a run of 128 pixels in a 1 x 1 picture; only the first is kept, and a 24-bit
    // pixel gains alpha 255.
    EXPECT_EQ(decode_ok(file).pixels, (Bytes{1, 2, 3, 255}));
}

struct HostileCase {
    const char* name;
    Bytes data;
};

Bytes tga_header(uint16_t width, uint16_t height, uint8_t type, uint8_t bits)
{
    // Eighteen bytes in all: type, an empty colour-map spec and zero origins in the first twelve,
    // then width, height, depth and a zero descriptor.
    Bytes out{0, 0, type, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    put16(out, width);
    put16(out, height);
    out.push_back(bits);
    out.push_back(0);
    return out;
}

Bytes bmp_header(int32_t width, int32_t height, uint16_t bits, uint32_t pixel_offset)
{
    Bytes out{'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0};
    put32(out, pixel_offset);
    put32(out, 40);
    put32(out, static_cast<uint32_t>(width));
    put32(out, static_cast<uint32_t>(height));
    put16(out, 1);
    put16(out, bits);
    // Pads to 118 bytes, a 54-byte header plus 64 zero bytes, so every case has some bytes after
    // its header.
    out.resize(54 + 64, 0);
    return out;
}

// Each entry must be refused: a height of INT32_MIN, which has no positive int32_t counterpart, a
// negative or very large width, a pixel offset past the 118-byte file, 8-bit files with a missing,
// oversized or overrun palette or run-length coding, a 16384 x 16384 TGA of 18 bytes, a zero
// width, a grey-scale TGA and a DDS width of 0x7fffffff.
const HostileCase hostile_cases[] = {
    {"bmp_min_height", bmp_header(1, INT32_MIN, 24, 54)},
    {"bmp_negative_width", bmp_header(-4, 1, 24, 54)},
    {"bmp_too_wide", bmp_header(20000, 1, 24, 54)},
    {"bmp_offset_past_end", bmp_header(1, 1, 24, 0xfffffff0u)},
    {"bmp_8_bits_without_its_palette", bmp_header(1, 1, 8, 54)},
    {"bmp_8_bits_of_more_than_256_colours",
     [] {
         // Offset 46 is the colour-count field, 14 bytes of file header plus 32 into the info
         // header.
         Bytes out = bmp_header(1, 1, 8, 54);
         out[46] = 1, out[47] = 1; // 257
         return out;
     }()},
    {"bmp_8_bits_run_length", [] {
         Bytes out = bmp_header(1, 1, 8, 58);
         // Offset 30 is the compression field; 1 selects 8-bit run-length coding, here with a
         // one-colour palette and pixels at 58.
         out[30] = 1;
         out[46] = 1;
         return out;
     }()},
    {"bmp_8_bits_index_beyond_the_palette", [] {
         Bytes out = bmp_header(1, 1, 8, 58);
         out[46] = 1; // one colour, index 0
         out[58] = 1;
         return out;
     }()},
    {"tga_rle_huge_from_little", tga_header(16384, 16384, 10, 32)},
    {"tga_zero_width", tga_header(0, 4, 2, 32)},
    {"tga_grey", tga_header(1, 1, 3, 8)},
    {"dds_huge", make_dds_header(0x7fffffff, 4, "DXT5")},
};

void PrintTo(const HostileCase& c, std::ostream* out) { *out << c.name; }

class DecodeHostile : public testing::TestWithParam<HostileCase> {};

TEST_P(DecodeHostile, IsRefused)
{
    imaging::Image image;
    std::string error;
    // Only the refusal and a non-empty reason are checked; the Image is not inspected.
    EXPECT_FALSE(imaging::decode(GetParam().data.data(), GetParam().data.size(), image, error));
    EXPECT_FALSE(error.empty());
}

INSTANTIATE_TEST_SUITE_P(Imaging, DecodeHostile, testing::ValuesIn(hostile_cases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

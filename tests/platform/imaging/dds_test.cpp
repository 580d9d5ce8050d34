/*
 * Tests the expansion of DXT blocks to BGRA and the DDS decoder. The expansion cases build a few
 * hand-made blocks from two 565 endpoints, red and blue, expand them, and read single texels back;
 * the decode cases wrap blocks or raw pixels in headers from the file builders and compare the
 * decoded image. Pixel bytes are in B, G, R, A order, so red is 0, 0, 255, 255.
 */
#include "file_builders.h"

#include "imaging/decode.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace imaging_test;
using imaging::PixelFormat;

// 565 colours: pure red 0xf800 and pure blue 0x001f.
constexpr uint8_t red_lo = 0x00, red_hi = 0xf8, blue_lo = 0x1f, blue_hi = 0x00;
const Bytes red_bgra{0, 0, 255, 255};
const Bytes blue_bgra{255, 0, 0, 255};

// The texel at (x, y) starts at byte (y * width + x) * 4, so (1, 3) in a 4-wide image starts at
// byte 52.
Bytes texel(const imaging::Image& image, uint32_t x, uint32_t y)
{
    const auto at = image.pixels.begin() + (std::size_t(y) * image.width + x) * 4;
    return Bytes(at, at + 4);
}

// Failures are reported through EXPECT, so the image is still returned and the caller's checks
// still run.
imaging::Image expand(PixelFormat format, uint32_t width, uint32_t height, const Bytes& blocks)
{
    imaging::Image in{format, width, height, blocks};
    imaging::Image out;
    EXPECT_TRUE(imaging::decompress_to_bgra(in, out));
    EXPECT_EQ(out.format, PixelFormat::bgra8);
    return out;
}

// Index 2 is two thirds red and one third blue (R 170, B 85), and index 3 is the reverse.
TEST(Dxt1, FourColourBlockInterpolatesByThirds)
{
    // Rows use indices 0, 1, 2, 3 from left to right.
    const imaging::Image image =
        expand(PixelFormat::dxt1, 4, 4, {red_lo, red_hi, blue_lo, blue_hi, 0xe4, 0xe4, 0xe4, 0xe4});
    EXPECT_EQ(texel(image, 0, 0), red_bgra);
    EXPECT_EQ(texel(image, 1, 3), blue_bgra);
    EXPECT_EQ(texel(image, 2, 1), (Bytes{85, 0, 170, 255}));
    EXPECT_EQ(texel(image, 3, 2), (Bytes{170, 0, 85, 255}));
}

// Blue 0x001f is not above red 0xf800, so the midpoint is 255 / 2 = 127 in both channels.
TEST(Dxt1, ThreeColourBlockHasHalfwayAndTransparentBlack)
{
    // First colour not above the second: index 2 is the midpoint, 3 is transparent.
    const imaging::Image image =
        expand(PixelFormat::dxt1, 4, 4, {blue_lo, blue_hi, red_lo, red_hi, 0xe4, 0xe4, 0xe4, 0xe4});
    EXPECT_EQ(texel(image, 2, 0), (Bytes{127, 0, 127, 255}));
    EXPECT_EQ(texel(image, 3, 0), (Bytes{0, 0, 0, 0}));
}

// Four-bit alpha, low nibble first: texel 0 gets 0xf, which is 255; texel 1 gets 0; texel 3 gets
// 8, which is 8 * 17 = 0x88.
TEST(Dxt3, AlphaIsExplicitFourBitsPerTexel)
{
    Bytes block{0x0f, 0x80, 0, 0, 0, 0, 0, 0, red_lo, red_hi, blue_lo, blue_hi, 0, 0, 0, 0};
    const imaging::Image image = expand(PixelFormat::dxt3, 4, 4, block);
    EXPECT_EQ(texel(image, 0, 0), (Bytes{0, 0, 255, 255}));
    EXPECT_EQ(texel(image, 1, 0), (Bytes{0, 0, 255, 0}));
    EXPECT_EQ(texel(image, 3, 0), (Bytes{0, 0, 255, 0x88}));
}

// With a0 > a1 there are eight steps, so index 2 is 6 * 255 / 7 = 218 and index 7 is 255 / 7 = 36.
// Otherwise there are six steps plus 0 and 255, so index 2 is 255 / 5 = 51.
TEST(Dxt5, AlphaInterpolatesBetweenEndpoints)
{
    struct Case {
        uint8_t a0, a1;
        uint8_t index;
        uint8_t expected;
    };
    const Case cases[] = {
        {255, 0, 0, 255}, {255, 0, 1, 0}, {255, 0, 2, 218}, {255, 0, 7, 36},
        {0, 255, 2, 51},  {0, 255, 6, 0}, {0, 255, 7, 255},
    };
    for (const Case& c : cases) {
        // Only the first texel's 3-bit index is set.
        Bytes block{c.a0, c.a1, c.index, 0, 0, 0, 0, 0, red_lo, red_hi, blue_lo, blue_hi, 0, 0, 0, 0};
        const imaging::Image image = expand(PixelFormat::dxt5, 4, 4, block);
        EXPECT_EQ(texel(image, 0, 0)[3], c.expected)
            << "a0 " << int(c.a0) << " a1 " << int(c.a1) << " index " << int(c.index);
    }
}

// The blocks are in row order, so block 3 covers texels 4 to 7 in both directions, and only (4, 4)
// of it survives the crop.
TEST(Dxt, PartialEdgeBlocksAreCropped)
{
    // 5 x 5 needs 2 x 2 blocks; the bottom-right block is blue, the rest red.
    Bytes blocks;
    for (int block = 0; block < 4; ++block) {
        const bool blue = block == 3;
        blocks.insert(blocks.end(), {blue ? blue_lo : red_lo, blue ? blue_hi : red_hi, 0, 0, 0, 0, 0, 0});
    }
    const imaging::Image image = expand(PixelFormat::dxt1, 5, 5, blocks);
    EXPECT_EQ(image.pixels.size(), 5u * 5u * 4u);
    EXPECT_EQ(texel(image, 3, 3), red_bgra);
    EXPECT_EQ(texel(image, 4, 4), blue_bgra);
    EXPECT_EQ(texel(image, 4, 0), red_bgra);
}

// 8 x 4 pixels of DXT5 need two 16-byte blocks, that is 32 bytes, but only 16 are given.
TEST(Dxt, TooFewBlocksAreRefused)
{
    imaging::Image in{PixelFormat::dxt5, 8, 4, Bytes(16)};
    imaging::Image out;
    EXPECT_FALSE(imaging::decompress_to_bgra(in, out));
}

// 6 x 3 pixels need 2 x 1 blocks, so exactly two blocks must come back unchanged.
TEST(DecodeDds, KeepsCompressedBlocksAsStored)
{
    struct Case {
        const char* code;
        PixelFormat format;
        std::size_t block_bytes;
    };
    for (const Case& c : {Case{"DXT1", PixelFormat::dxt1, 8}, Case{"DXT3", PixelFormat::dxt3, 16},
                          Case{"DXT5", PixelFormat::dxt5, 16}}) {
        Bytes file = make_dds_header(6, 3, c.code);
        Bytes blocks(2 * c.block_bytes);
        for (std::size_t i = 0; i < blocks.size(); ++i)
            blocks[i] = static_cast<uint8_t>(i + 1);
        file.insert(file.end(), blocks.begin(), blocks.end());
        file.insert(file.end(), {9, 9, 9, 9}); // a smaller level that is not read
        imaging::Image image;
        std::string error;
        ASSERT_TRUE(imaging::decode(file.data(), file.size(), image, error)) << c.code << error;
        EXPECT_EQ(image.format, c.format);
        EXPECT_EQ(image.width, 6u);
        EXPECT_EQ(image.height, 3u);
        EXPECT_EQ(image.pixels, blocks) << c.code;
    }
}

// The four bytes are read as one little-endian word, so the argb masks take R 30, G 20, B 10, A
// 40; when the alpha flag is off, alpha becomes 255.
TEST(DecodeDds, UncompressedPixelsFollowTheirMasks)
{
    struct Case {
        const char* name;
        uint32_t masks[4];
        bool alpha;
        Bytes expected; // for the stored pixel bytes 10, 20, 30, 40
    };
    const Case cases[] = {
        {"argb", {0x00ff0000, 0x0000ff00, 0x000000ff, 0xff000000}, true, {10, 20, 30, 40}},
        {"xrgb", {0x00ff0000, 0x0000ff00, 0x000000ff, 0xff000000}, false, {10, 20, 30, 255}},
        {"abgr", {0x000000ff, 0x0000ff00, 0x00ff0000, 0xff000000}, true, {30, 20, 10, 40}},
    };
    for (const Case& c : cases) {
        Bytes file = make_dds_rgb_header(1, 1, c.masks, c.alpha);
        file.insert(file.end(), {10, 20, 30, 40});
        imaging::Image image;
        std::string error;
        ASSERT_TRUE(imaging::decode(file.data(), file.size(), image, error)) << c.name << error;
        EXPECT_EQ(image.format, PixelFormat::bgra8);
        EXPECT_EQ(image.pixels, c.expected) << c.name;
    }
}

} // namespace

#include "imaging/alpha_bleed.h"
#include "imaging/decode.h"
#include "imaging/encode.h"
#include "imaging/resize.h"
#include "imaging/straight_alpha.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <array>
#include <functional>
#include <string>
#include <vector>

namespace {

using imaging::Image;

// A bgra8 image filled by a function of the pixel giving blue, green, red and alpha.
Image make_image(uint32_t width, uint32_t height,
                 const std::function<std::array<uint8_t, 4>(uint32_t, uint32_t)>& fill)
{
    Image image;
    image.width = width;
    image.height = height;
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
            for (uint8_t byte : fill(x, y))
                image.pixels.push_back(byte);
    return image;
}

const uint8_t* pixel(const Image& image, uint32_t x, uint32_t y)
{
    return image.pixels.data() + (std::size_t{y} * image.width + x) * 4;
}

TEST(BleedAlpha, ClearPixelsTakeTheColourOfTheNearestShowingOnesAndKeepTheirAlpha)
{
    // An orange square of 2 x 2 with a faint rim in the middle of clear black; the far corner
    // lies five rings out.
    Image image = make_image(8, 8, [](uint32_t x, uint32_t y) -> std::array<uint8_t, 4> {
        if (x >= 3 && x <= 4 && y >= 3 && y <= 4)
            return {0x20, 0x90, 0xF0, x == 3 ? uint8_t{40} : uint8_t{255}};
        return {0, 0, 0, 0};
    });
    ASSERT_TRUE(imaging::clear_pixels_are_black(image));
    imaging::bleed_alpha(image);
    for (uint32_t y = 0; y < 8; ++y)
        for (uint32_t x = 0; x < 8; ++x) {
            const uint8_t* p = pixel(image, x, y);
            const bool inside = x >= 3 && x <= 4 && y >= 3 && y <= 4;
            EXPECT_EQ((std::array<int, 3>{p[0], p[1], p[2]}), (std::array<int, 3>{0x20, 0x90, 0xF0}))
                << x << "," << y;
            EXPECT_EQ(p[3], inside ? (x == 3 ? 40 : 255) : 0) << x << "," << y;
        }
    EXPECT_FALSE(imaging::clear_pixels_are_black(image));
}

TEST(BleedAlpha, LeavesPicturesWithNothingToBleed)
{
    const struct {
        const char* name;
        uint8_t alpha;
        uint8_t clear_blue;
        bool black;
    } cases[] = {
        {"all clear", 0, 0, true},      // nothing shows: nothing to take a colour from
        {"all opaque", 255, 0, false},  // nothing clear
        {"coloured clear", 0, 9, false}, // the picture's clear pixels carry a colour of their own
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Image image = make_image(3, 2, [&](uint32_t, uint32_t) -> std::array<uint8_t, 4> {
            if (c.alpha == 0)
                return {c.clear_blue, 0, 0, 0};
            return {7, 7, 7, c.alpha};
        });
        EXPECT_EQ(imaging::clear_pixels_are_black(image), c.black);
        const Image before = image;
        imaging::bleed_alpha(image);
        EXPECT_EQ(image.pixels, before.pixels);
    }
}

// Channel means of a picture with colours weighted by alpha, as a filter would show it.
std::array<double, 4> weighted_mean(const Image& image)
{
    std::array<double, 4> sums{};
    for (std::size_t at = 0; at < image.pixels.size(); at += 4) {
        const double alpha = image.pixels[at + 3];
        for (std::size_t c = 0; c < 3; ++c)
            sums[c] += image.pixels[at + c] * alpha;
        sums[3] += alpha;
    }
    return {sums[0] / sums[3], sums[1] / sums[3], sums[2] / sums[3],
            sums[3] / static_cast<double>(image.pixels.size() / 4)};
}

TEST(ResizeBgra, AShrunkPictureKeepsItsMeanColourAndAlpha)
{
    // Fine stripes and a half-clear edge: a pick of every other pixel would keep one stripe.
    const Image source = make_image(16, 12, [](uint32_t x, uint32_t y) -> std::array<uint8_t, 4> {
        if (y >= 9)
            return {0, 0, 0, 0};
        return x % 2 ? std::array<uint8_t, 4>{200, 30, 10, 255}
                     : std::array<uint8_t, 4>{20, 220, 90, static_cast<uint8_t>(y < 6 ? 255 : 128)};
    });
    for (const auto& [width, height] : {std::pair{8u, 6u}, std::pair{5u, 7u}, std::pair{3u, 2u}}) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        Image target;
        target.width = width;
        target.height = height;
        target.pixels.assign(std::size_t{width} * height * 4, 0);
        imaging::resize_bgra({source.pixels.data(), 16, 12, 16 * 4},
                             {target.pixels.data(), width, height, width * 4});
        const auto want = weighted_mean(source), got = weighted_mean(target);
        for (std::size_t c = 0; c < 4; ++c)
            EXPECT_NEAR(got[c], want[c], 2.0) << "channel " << c;
    }
}

TEST(ResizeBgra, HalvingAveragesEachBlockAndClearAreasKeepTheirPlainColour)
{
    const Image source = make_image(4, 2, [](uint32_t x, uint32_t y) -> std::array<uint8_t, 4> {
        if (x >= 2)
            return {uint8_t(40 + 20 * x), uint8_t(10 * y), 0, 0}; // clear, colours bled in
        return {uint8_t(y ? 100 : 50), 0, 0, 255};
    });
    Image target;
    target.width = 2;
    target.height = 1;
    target.pixels.assign(8, 0);
    imaging::resize_bgra({source.pixels.data(), 4, 2, 16},
                         {target.pixels.data(), 2, 1, 8});
    EXPECT_EQ(std::vector<uint8_t>(target.pixels.begin(), target.pixels.end()),
              (std::vector<uint8_t>{75, 0, 0, 255, 90, 5, 0, 0}));
}

TEST(StraightAlpha, DividesColoursByAlphaAndSkipsTheRowPadding)
{
    // Two pixels a row and a stride of three: the third pixel of each row is padding.
    const std::vector<uint8_t> premultiplied{
        100, 50, 25, 128, 0, 0, 0, 0, 9, 9, 9, 9, // half-covered orange, clear, padding
        10, 20, 30, 255, 1, 0, 2, 3, 9, 9, 9, 9}; // opaque, faint
    const Image image = imaging::straight_alpha({premultiplied.data(), 2, 2, 12});
    EXPECT_EQ(image.width, 2u);
    EXPECT_EQ(image.height, 2u);
    EXPECT_EQ(image.pixels, (std::vector<uint8_t>{199, 100, 50, 128, 0, 0, 0, 0, //
                                                  10, 20, 30, 255, 85, 0, 170, 3}));
}

TEST(EncodePng, DecodesBackToTheSamePixels)
{
    const Image image = make_image(5, 3, [](uint32_t x, uint32_t y) -> std::array<uint8_t, 4> {
        return {uint8_t(x * 50), uint8_t(y * 80), 200, uint8_t(x == 0 ? 0 : 255 - y)};
    });
    const std::vector<uint8_t> png = imaging::encode_png(image);
    Image back;
    std::string error;
    ASSERT_TRUE(imaging::decode(png.data(), png.size(), back, error)) << error;
    EXPECT_EQ(back.width, 5u);
    EXPECT_EQ(back.height, 3u);
    EXPECT_EQ(back.pixels, image.pixels);
    EXPECT_TRUE(imaging::encode_png(Image{}).empty());
}

} // namespace

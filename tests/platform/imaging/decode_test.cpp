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

Decoded decode(const Bytes& data)
{
    Decoded result;
    result.ok = imaging::decode(data.data(), data.size(), result.image, result.error);
    return result;
}

void expect_picture(const Decoded& decoded, const Picture& expected)
{
    ASSERT_TRUE(decoded.ok) << decoded.error;
    EXPECT_EQ(decoded.image.format, imaging::PixelFormat::bgra8);
    EXPECT_EQ(decoded.image.width, expected.width);
    EXPECT_EQ(decoded.image.height, expected.height);
    EXPECT_EQ(decoded.image.pixels, expected.bgra);
}

TEST(DecodePng, KeepsEveryPixelAndAlpha)
{
    const Picture picture = sample_picture(0x40);
    expect_picture(decode(write_png(picture.width, picture.height, picture.bgra)), picture);
}

TEST(DecodeJpeg, GivesOpaquePixelsCloseToTheOriginal)
{
    // Flat 8x8 tiles survive JPEG at best quality within a few levels.
    Picture picture{16, 8, {}};
    for (uint32_t y = 0; y < 8; ++y)
        for (uint32_t x = 0; x < 16; ++x)
            picture.bgra.insert(picture.bgra.end(),
                                {uint8_t(x < 8 ? 200 : 20), 60, uint8_t(x < 8 ? 30 : 220), 255});
    const Decoded decoded = decode(write_jpeg(16, 8, picture.bgra));
    ASSERT_TRUE(decoded.ok) << decoded.error;
    EXPECT_EQ(decoded.image.width, 16u);
    EXPECT_EQ(decoded.image.height, 8u);
    ASSERT_EQ(decoded.image.pixels.size(), picture.bgra.size());
    for (std::size_t i = 0; i < picture.bgra.size(); ++i)
        EXPECT_NEAR(decoded.image.pixels[i], picture.bgra[i], 4) << "byte " << i;
}

struct DamagedCase {
    const char* name;
    Bytes (*make)();
};

Bytes big_png()
{
    Bytes pixels(64 * 64 * 4);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<uint8_t>(i * 7 + i / 13);
    return write_png(64, 64, pixels);
}

Bytes big_jpeg()
{
    Bytes pixels(64 * 64 * 4);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<uint8_t>(i * 7 + i / 13);
    return write_jpeg(64, 64, pixels);
}

Bytes cut_in_half(Bytes data)
{
    data.resize(data.size() / 2);
    return data;
}

Bytes scramble_middle(Bytes data)
{
    for (std::size_t i = data.size() / 3; i < data.size() * 2 / 3; ++i)
        data[i] = static_cast<uint8_t>(data[i] * 31 + 17);
    return data;
}

Bytes png_with_huge_size()
{
    Bytes data = big_png();
    // IHDR width, big-endian, right after the signature and the chunk's length and type.
    data[16] = 0x00, data[17] = 0x01, data[18] = 0x00, data[19] = 0x00;
    return data;
}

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

void PrintTo(const DamagedCase& c, std::ostream* out) { *out << c.name; }

class DecodeDamaged : public testing::TestWithParam<DamagedCase> {};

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

INSTANTIATE_TEST_SUITE_P(Imaging, DecodeDamaged, testing::ValuesIn(damaged_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Decode, NullDataFails)
{
    imaging::Image image;
    std::string error;
    EXPECT_FALSE(imaging::decode(nullptr, 100, image, error));
    EXPECT_FALSE(error.empty());
}

} // namespace

/*
 * Fuzzes imaging::decode with a fixed-seed generator over eight small valid files, one per
 * supported layout, so the same damaged inputs recur on every run. Each round overwrites one to
 * four random bytes, and every third round also cuts the file to a random shorter length. A
 * failure must carry an error; a success must hold exactly the byte count its format and size
 * imply and must expand with decompress_to_bgra.
 */
#include "file_builders.h"

#include "imaging/decode.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

using namespace imaging_test;

Bytes dds_dxt1()
{
    Bytes file = make_dds_header(8, 8, "DXT1");
    // 8 x 8 pixels make 2 x 2 blocks of 4 x 4, and DXT1 takes 8 bytes a block: 4 * 8 = 32 bytes.
    file.resize(file.size() + 4 * 8, 0x5a);
    return file;
}

Bytes dds_rgb()
{
    Bytes file = make_dds_rgb_header(3, 2, {0xff0000, 0xff00, 0xff, 0xff000000u}, true);
    // 32 bits a pixel over 3 x 2 pixels is 24 bytes.
    file.resize(file.size() + 3 * 2 * 4, 0x33);
    return file;
}

struct Sample {
    const char* name;
    Bytes data;
};

std::vector<Sample> samples()
{
    const Picture picture = sample_picture(0x80);
    return {
        {"png", write_png(picture.width, picture.height, picture.bgra)},
        {"jpeg", write_jpeg(picture.width, picture.height, picture.bgra)},
        {"bmp24", make_bmp(picture, 24, false)},
        {"bmp32", make_bmp(picture, 32, true)},
        {"tga", make_tga(picture, {32, false, false})},
        {"tga_rle", make_tga(picture, {24, true, true})},
        {"dds_dxt1", dds_dxt1()},
        {"dds_rgb", dds_rgb()},
    };
}

std::size_t expected_bytes(const imaging::Image& image)
{
    // Block formats round each side up to whole 4 x 4 blocks, so 3 x 2 pixels still take one
    // block.
    const std::size_t blocks = std::size_t((image.width + 3) / 4) * ((image.height + 3) / 4);
    switch (image.format) {
    case imaging::PixelFormat::dxt1:
        return blocks * 8;
    case imaging::PixelFormat::dxt3:
    case imaging::PixelFormat::dxt5:
        return blocks * 16;
    case imaging::PixelFormat::bgra8:
        break;
    }
    return std::size_t(image.width) * image.height * 4;
}

// Damaged copies of valid files: any result is fine as long as nothing is read or written out
// of bounds (the sanitizers watch) and a success describes its pixels truthfully.
TEST(DecodeMutations, NeverReachOutsideTheirBuffers)
{
    std::mt19937 random(20261214);
    for (const Sample& sample : samples()) {
        for (int round = 0; round < 300; ++round) {
            Bytes data = sample.data;
            // A written byte may equal the old one, so a round can leave the file unchanged.
            const int flips = 1 + static_cast<int>(random() % 4);
            for (int i = 0; i < flips; ++i)
                data[random() % data.size()] = static_cast<uint8_t>(random());
            if (round % 3 == 0)
                data.resize(random() % data.size());
            imaging::Image image;
            std::string error;
            if (!imaging::decode(data.data(), data.size(), image, error)) {
                EXPECT_FALSE(error.empty()) << sample.name << " round " << round;
                continue;
            }
            EXPECT_EQ(image.pixels.size(), expected_bytes(image)) << sample.name << " round " << round;
            imaging::Image expanded;
            EXPECT_TRUE(imaging::decompress_to_bgra(image, expanded)) << sample.name;
        }
    }
}

} // namespace

#include "built_program.h"
#include "child_process.h"
#include "scoped_temp_folder.h"

#include <imaging/decode.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The pointer's clear pixels carry the colour of its dark outline, so that filtering draws no
// black rim around it (Cairo alone would leave them black).
TEST(ArtGen, ClearPixelsCarryTheColourOfThePictureEdge)
{
    const scoped_temp_folder folder;
    const std::string tool = ovra::test::BuiltProgram("tools/artgen/artgen").string();
    const std::string png = folder / "cursor.png";
    ASSERT_EQ(run_in_child([&] {
                  execl(tool.c_str(), tool.c_str(), "cursor_arrow", png.c_str(), nullptr);
                  return 127;
              }),
              0);

    std::ifstream file(png, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
    imaging::Image image;
    std::string error;
    ASSERT_TRUE(imaging::decode(bytes.data(), bytes.size(), image, error)) << error;

    // The outline is drawn in red 0.1, green 0.1, blue 0.2: 103 in the sum of its channels.
    // Its faintest pixels carry coarse colours (Cairo keeps 8-bit premultiplied ones), so the
    // clear pixels come near it on the whole rather than each one exactly.
    int clear = 0;
    double sum = 0;
    for (std::size_t at = 0; at < image.pixels.size(); at += 4)
        if (image.pixels[at + 3] == 0) {
            ++clear;
            sum += image.pixels[at] + image.pixels[at + 1] + image.pixels[at + 2];
        }
    ASSERT_GT(clear, 0);
    EXPECT_NEAR(sum / clear, 103, 20);
}

} // namespace

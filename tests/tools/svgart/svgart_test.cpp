#include "built_program.h"
#include "child_process.h"
#include "scoped_temp_folder.h"

#include <imaging/decode.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Runs svgart on an SVG document written into the folder; its exit status.
int render(const scoped_temp_folder& folder, const std::string& svg, const std::string& png)
{
    const std::string source = folder / "picture.svg";
    std::ofstream(source) << svg;
    const std::string tool = ovra::test::BuiltProgram("tools/svgart/svgart").string();
    return run_in_child([&] {
        execl(tool.c_str(), tool.c_str(), source.c_str(), png.c_str(), nullptr);
        return 127;
    });
}

imaging::Image load_png(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
    imaging::Image image;
    std::string error;
    EXPECT_TRUE(imaging::decode(bytes.data(), bytes.size(), image, error)) << error;
    return image;
}

// The PNG is as large as the picture declares, its viewBox scaled onto it, and its clear pixels
// carry the colour of the shape beside them (librsvg alone would leave them black).
TEST(SvgArt, RendersAtTheDeclaredSizeWithEdgeColourInClearPixels)
{
    const scoped_temp_folder folder;
    const std::string png = folder / "picture.png";
    ASSERT_EQ(render(folder,
                     R"(<svg xmlns="http://www.w3.org/2000/svg" width="8px" height="4"
                             viewBox="0 0 4 2">
                          <rect x="0" y="0" width="2" height="2" fill="#c03010"/>
                        </svg>)",
                     png),
              0);

    const imaging::Image image = load_png(png);
    ASSERT_EQ(image.width, 8u);
    ASSERT_EQ(image.height, 4u);
    for (uint32_t y = 0; y < 4; ++y)
        for (uint32_t x = 0; x < 8; ++x) {
            const uint8_t* p = image.pixels.data() + (y * 8 + x) * 4;
            SCOPED_TRACE("pixel " + std::to_string(x) + ", " + std::to_string(y));
            EXPECT_EQ(p[3], x < 4 ? 255 : 0);
            EXPECT_EQ(p[0], 0x10); // blue, green, red
            EXPECT_EQ(p[1], 0x30);
            EXPECT_EQ(p[2], 0xc0);
        }
}

// A picture whose size is not whole pixels the game can hold, or that is no picture at all, is
// refused with no file written.
TEST(SvgArt, RefusesPicturesWithoutAUsableSize)
{
    struct Case {
        const char* what;
        const char* svg;
    };
    const Case cases[] = {
        {"no size", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 4 4"/>)"},
        {"a percentage", R"(<svg xmlns="http://www.w3.org/2000/svg" width="50%" height="4"/>)"},
        {"a part pixel", R"(<svg xmlns="http://www.w3.org/2000/svg" width="4.5" height="4"/>)"},
        {"too large", R"(<svg xmlns="http://www.w3.org/2000/svg" width="5000" height="4"/>)"},
        {"not svg", "a picture"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const scoped_temp_folder folder;
        const std::string png = folder / "picture.png";
        EXPECT_EQ(render(folder, c.svg, png), 1);
        EXPECT_FALSE(std::filesystem::exists(png));
    }
}

} // namespace

#include "sprite_check.h"

#include "scoped_temp_folder.h"
#include "staged_data.h"

#include <imaging/encode.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string Lines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

// A 16 x 16 picture filled by a function of the pixel giving blue, green, red and alpha.
imaging::Image Picture(const std::function<std::array<uint8_t, 4>(int, int)>& fill)
{
    imaging::Image image;
    image.width = image.height = 16;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            for (const uint8_t byte : fill(x, y))
                image.pixels.push_back(byte);
    return image;
}

void SavePicture(const fs::path& path, const imaging::Image& image)
{
    fs::create_directories(path.parent_path());
    std::string error;
    ASSERT_TRUE(imaging::save_png(path.string(), image, error)) << error;
}

void WriteText(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

// Every sprite the shipped settings name is cut from a picture, shows a drawing and is drawn
// at no more than its size.
TEST(ShippedSprites, AreDrawnPicturesAtTheirOwnSize)
{
    const std::vector<std::string> faults = CheckSprites(StagedDataFolder());
    EXPECT_TRUE(faults.empty()) << Lines(faults);
}

// The same check over a copy of the shipped data in which the pointer's picture was left
// blank finds that one sprite.
TEST(ShippedSprites, ABlankPictureInACopyOfTheDataIsFound)
{
    const scoped_temp_folder copy;
    fs::copy(StagedDataFolder(), copy.path(), fs::copy_options::recursive);
    fs::remove(copy / "Textures/cursor_arrow.png");
    imaging::Image blank;
    blank.width = blank.height = 32;
    blank.pixels.assign(32 * 32 * 4, 0);
    SavePicture(copy / "Textures/cursor_arrow.png", blank);

    const std::vector<std::string> shipped = CheckSprites(StagedDataFolder());
    std::vector<std::string> found;
    for (const std::string& fault : CheckSprites(copy.path()))
        if (std::find(shipped.begin(), shipped.end(), fault) == shipped.end())
            found.push_back(fault);
    EXPECT_EQ(found, std::vector<std::string>{"Settings/cursors.xml: cursor_arrow: blank"});
}

// What the check finds in a small data folder: one sprite named by one image control.
TEST(ShippedSprites, FindsMissingBlankFlatAndStretchedSprites)
{
    const auto shaded = [](int x, int y) -> std::array<uint8_t, 4> {
        return {uint8_t(40 + 8 * y), uint8_t(60 + 4 * x), 200, 255};
    };
    struct Case {
        const char* what;
        std::function<std::array<uint8_t, 4>(int, int)> fill;
        const char* control;
        std::string fault; // empty: none
    };
    const Case cases[] = {
        {"a shaded picture at its size", shaded, R"(sprite="plate")", ""},
        {"a shaded picture smaller", shaded, R"(sprite="plate" width="12" height="16")", ""},
        {"an unknown alias", shaded, R"(sprite="plates")", "plates: no such sprite"},
        {"nothing drawn", [](int, int) { return std::array<uint8_t, 4>{9, 9, 9, 0}; },
         R"(sprite="plate")", "plate: blank"},
        {"a white rounded square",
         [](int x, int y) {
             const bool corner = (x == 0 || x == 15) && (y == 0 || y == 15);
             return std::array<uint8_t, 4>{250, 250, 250, uint8_t(corner ? 90 : 255)};
         },
         R"(sprite="plate")", "plate: one flat colour"},
        {"a picture stretched up", shaded, R"(sprite="plate" width="32")",
         "plate: drawn 32 x 16 from 16 x 16"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const scoped_temp_folder data;
        WriteText(data / "Settings/graphics.xml",
                  R"(<ResourceScript><Texture alias="art" file="Textures/art.png">
                       <Sprite alias="plate" rect="0, 0, 16, 16"/></Texture></ResourceScript>)");
        WriteText(data / "Settings/dialog.xml", std::string("<Dialog><Control type=\"IMAGE\" ") +
                                                    c.control + "/></Dialog>");
        SavePicture(data / "Textures/art.png", Picture(c.fill));
        const std::vector<std::string> expected =
            c.fault.empty() ? std::vector<std::string>{}
                            : std::vector<std::string>{"Settings/dialog.xml: " + c.fault};
        EXPECT_EQ(CheckSprites(data.path()), expected);
    }
}

} // namespace

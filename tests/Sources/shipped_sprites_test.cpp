#include "game/sprite_check.h"

#include "scoped_temp_folder.h"
#include "staged_data.h"

#include <imaging/encode.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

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

// A ball as a player sees it on the field: its sprites laid over the floor tile, in straight
// colour (0 to 1: red, green, blue per pixel), and which pixels the sprites cover.
struct Seen {
    std::vector<std::array<double, 3>> colours;
    std::vector<bool> covered;
};

// A way of seeing: a matrix over linear light. Greyscale keeps the luminance; the three colour
// blindnesses are the simulations of Machado, Oliveira and Fernandes (2009) at full severity.
struct Vision {
    const char* name;
    std::array<double, 9> matrix;
};
constexpr Vision visions[] = {
    {"full colour", {1, 0, 0, 0, 1, 0, 0, 0, 1}},
    {"greyscale", {0.2126, 0.7152, 0.0722, 0.2126, 0.7152, 0.0722, 0.2126, 0.7152, 0.0722}},
    {"protanopia",
     {0.152286, 1.052583, -0.204868, 0.114503, 0.786281, 0.099216, -0.003882, -0.048116,
      1.051998}},
    {"deuteranopia",
     {0.367322, 0.860646, -0.227968, 0.280085, 0.672501, 0.047413, -0.011820, 0.042940, 0.968881}},
    {"tritanopia",
     {1.255528, -0.076749, -0.178779, -0.078411, 0.930809, 0.147602, 0.004733, 0.691367,
      0.303900}},
};

double ToLinear(double value)
{
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

double ToDisplay(double value)
{
    value = std::clamp(value, 0.0, 1.0);
    return value <= 0.0031308 ? value * 12.92 : 1.055 * std::pow(value, 1 / 2.4) - 0.055;
}

// The sprites drawn one over the other on the tile, as the field draws a ball and its lock.
Seen OnTheField(const imaging::Image& tile, const std::vector<imaging::Image>& layers)
{
    const std::size_t count = std::size_t{tile.width} * tile.height;
    Seen seen{{}, std::vector<bool>(count, false)};
    for (std::size_t i = 0; i < count; ++i)
        seen.colours.push_back({tile.pixels[i * 4 + 2] / 255.0, tile.pixels[i * 4 + 1] / 255.0,
                                tile.pixels[i * 4] / 255.0});
    for (const imaging::Image& layer : layers)
        for (std::size_t i = 0; i < count; ++i) {
            const double alpha = layer.pixels[i * 4 + 3] / 255.0;
            for (int c = 0; c < 3; ++c)
                seen.colours[i][c] +=
                    alpha * (layer.pixels[i * 4 + 2 - c] / 255.0 - seen.colours[i][c]);
            seen.covered[i] = seen.covered[i] || alpha >= 0.5;
        }
    return seen;
}

std::array<double, 3> AsSeen(const std::array<double, 3>& pixel, const Vision& vision)
{
    const std::array<double, 3> linear{ToLinear(pixel[0]), ToLinear(pixel[1]), ToLinear(pixel[2])};
    std::array<double, 3> seen{};
    for (int row = 0; row < 3; ++row)
        seen[row] =
            ToDisplay(vision.matrix[row * 3] * linear[0] + vision.matrix[row * 3 + 1] * linear[1] +
                      vision.matrix[row * 3 + 2] * linear[2]);
    return seen;
}

double Luma(const std::array<double, 3>& pixel)
{
    return 0.2126 * pixel[0] + 0.7152 * pixel[1] + 0.0722 * pixel[2];
}

// Where a ball is brighter than its own mean: the pattern of light and dark that stays when
// only its hue changes.
std::vector<bool> LightMask(const Seen& ball)
{
    double sum = 0;
    int covered = 0;
    for (std::size_t i = 0; i < ball.colours.size(); ++i)
        if (ball.covered[i]) {
            sum += Luma(ball.colours[i]);
            ++covered;
        }
    const double mean = covered ? sum / covered : 0;
    std::vector<bool> mask;
    for (std::size_t i = 0; i < ball.colours.size(); ++i)
        mask.push_back(ball.covered[i] && Luma(ball.colours[i]) > mean);
    return mask;
}

// The pixels either of two balls covers.
int CoveredByEither(const Seen& one, const Seen& other)
{
    int covered = 0;
    for (std::size_t i = 0; i < one.covered.size(); ++i)
        covered += one.covered[i] || other.covered[i];
    return std::max(covered, 1);
}

// The share of the two balls' pixels in which their outlines or their light and dark patterns
// differ: their shapes and symbols, whatever their colours.
double ShapeDifference(const Seen& one, const Seen& other)
{
    const std::vector<bool> a = LightMask(one), b = LightMask(other);
    int differ = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        differ += a[i] != b[i] || one.covered[i] != other.covered[i];
    return double(differ) / CoveredByEither(one, other);
}

// The mean distance of two balls' colours over their pixels, 0 to 1 in each channel, as one
// way of seeing shows them.
double SeenDifference(const Seen& one, const Seen& other, const Vision& vision)
{
    double sum = 0;
    for (std::size_t i = 0; i < one.colours.size(); ++i) {
        const std::array<double, 3> a = AsSeen(one.colours[i], vision);
        const std::array<double, 3> b = AsSeen(other.colours[i], vision);
        sum += std::sqrt(std::pow(a[0] - b[0], 2) + std::pow(a[1] - b[1], 2) +
                         std::pow(a[2] - b[2], 2));
    }
    return sum / CoveredByEither(one, other);
}

// A pair a player may mix up: shapes too alike, or colours too alike in one way of seeing.
// Empty when the two are told apart.
constexpr double least_shape_difference = 0.1;
constexpr double least_seen_difference = 0.1;
std::string Confusion(const Seen& one, const Seen& other)
{
    std::ostringstream found;
    if (const double shape = ShapeDifference(one, other); shape < least_shape_difference)
        found << " shapes differ in " << shape * 100 << "% of pixels;";
    for (const Vision& vision : visions)
        if (const double seen = SeenDifference(one, other, vision); seen < least_seen_difference)
            found << " " << vision.name << " " << seen << ";";
    return found.str();
}

struct FieldPicture {
    std::string name;
    int type;
    Seen seen;
};

// Every ball type the field shows, plain and special, alone and under each lock.
std::vector<FieldPicture> ShippedBalls()
{
    const fs::path data = StagedDataFolder();
    const std::optional<imaging::Image> tile = SpritePicture(data, "tile_0");
    EXPECT_TRUE(tile) << "tile_0";
    std::vector<FieldPicture> balls;
    if (!tile)
        return balls;
    const auto sprite = [&](const std::string& alias) {
        std::optional<imaging::Image> picture = SpritePicture(data, alias);
        const bool cell_sized =
            picture && picture->width == tile->width && picture->height == tile->height;
        EXPECT_TRUE(cell_sized) << alias << " is not a sprite the size of a cell";
        return cell_sized ? *picture : *tile;
    };
    for (const int type : {1, 2, 3, 4, 5, 6, 7, 10, 11, 12, 13, 20, 21, 22}) {
        const std::string ball = "ball_" + std::to_string(type);
        balls.push_back({ball, type, OnTheField(*tile, {sprite(ball)})});
        if (type <= 7)
            for (const std::string lock : {"lock_1", "lock_2"})
                balls.push_back({ball + " under " + lock, type,
                                 OnTheField(*tile, {sprite(ball), sprite(lock)})});
    }
    return balls;
}

// Every pair of ball types, plain and special, locked or not, differs in the shape of its
// outline or symbol, not only in hue, and stays apart in grey and to a player with any of the
// three colour blindnesses. (A ball under either lock is still its own type.)
TEST(ShippedSprites, EveryPairOfBallsIsToldApartInShapeAndInEveryWayOfSeeing)
{
    const std::vector<FieldPicture> balls = ShippedBalls();
    ASSERT_EQ(balls.size(), 7u * 3 + 7);
    for (std::size_t i = 0; i < balls.size(); ++i)
        for (std::size_t j = i + 1; j < balls.size(); ++j)
            if (balls[i].type != balls[j].type) {
                EXPECT_EQ(Confusion(balls[i].seen, balls[j].seen), "")
                    << balls[i].name << " and " << balls[j].name;
            }
}

// The same colour with its hue turned by a third of a circle and its luminance kept: the
// chroma of its luma-chroma form (BT.709) rotated.
std::array<double, 3> HueTurned(const std::array<double, 3>& pixel)
{
    const double y = Luma(pixel), blue = (pixel[2] - y) / 1.8556, red = (pixel[0] - y) / 1.5748;
    const double turn = 2.0943951; // 120 degrees
    const double b = blue * std::cos(turn) - red * std::sin(turn);
    const double r = blue * std::sin(turn) + red * std::cos(turn);
    const double new_red = y + 1.5748 * r, new_blue = y + 1.8556 * b;
    const double new_green = (y - 0.2126 * new_red - 0.0722 * new_blue) / 0.7152;
    return {std::clamp(new_red, 0.0, 1.0), std::clamp(new_green, 0.0, 1.0),
            std::clamp(new_blue, 0.0, 1.0)};
}

// The check finds what it is for: a ball of another hue but the same light and dark keeps its
// shape, and a ball a shade lighter is the same ball in every way of seeing.
TEST(ShippedSprites, BallsThatDifferOnlyInHueOrShadeAreFound)
{
    const std::vector<FieldPicture> balls = ShippedBalls();
    ASSERT_FALSE(balls.empty());
    const Seen& ball = balls.front().seen;
    Seen turned = ball, lighter = ball;
    for (std::size_t i = 0; i < ball.colours.size(); ++i)
        if (ball.covered[i])
            turned.colours[i] = HueTurned(ball.colours[i]);
    for (auto& pixel : lighter.colours)
        for (double& channel : pixel)
            channel = std::min(1.0, channel * 1.03);
    EXPECT_NE(Confusion(ball, turned).find("shapes differ"), std::string::npos);
    const std::string shade = Confusion(ball, lighter);
    for (const Vision& vision : visions)
        EXPECT_NE(shade.find(vision.name), std::string::npos) << shade;
}

} // namespace

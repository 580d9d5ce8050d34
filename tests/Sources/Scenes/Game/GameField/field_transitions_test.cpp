#include "game/game_field_fixture.h"

#include "core/accessors.h"
#include "kernel/graphics.h"
#include "kernel/graphics3d.h"
#include "objects/scroll_3d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <fstream>
#include <sstream>

namespace {

// A flat plane facing the camera, in `frames` equal frames, of a part for each of `nearer`: a
// part lies that many units nearer the camera along each line of sight than the plane, so that
// it covers a part behind it exactly. The 3D object is as large as the plane, which keeps it on
// the screen around a small field.
std::string Plane(int frames, std::initializer_list<float> nearer)
{
    const float corners[4][2] = {{-100, -75}, {-100, 75}, {100, 75}, {100, -75}};
    // Where the camera stands that frames the plane (150 units high) with the 3D objects' view.
    const float camera_z = -1.5f * 75.0f / std::tan(1.3083334f / 2.0f);
    std::ostringstream text;
    text << "ovm 1\nframes " << frames << "\n";
    for (const float units : nearer) {
        text << "part 4 2\nuv 0 1  0 0  1 0  1 1\ntriangles 0 1 2  0 2 3\n";
        for (int f = 0; f < frames; ++f) {
            text << "frame";
            for (const auto& [x, y] : corners) {
                const float along = units / std::sqrt(x * x + y * y + camera_z * camera_z);
                text << ' ' << x * (1 - along) << ' ' << y * (1 - along) << ' '
                     << along * camera_z;
            }
            text << "\n";
        }
    }
    return text.str();
}

// The field shown and hidden on a plane of four frames (a little over 0.13 s) after a fade of
// 0.1 s, with a white background texture under the cells; the chips have pictures.
class FieldTransitionsTest : public GameFieldTest {
protected:
    static constexpr uint32_t white = 0xFFFFFFu;

    // The plane's tiles cover its frame by depth, as in the game.
    FieldTransitionsTest() { with_depth_buffer = true; }

    void SetUp() override
    {
        GameFieldTest::SetUp();
        ovra::kernel::graphics3d.Fill(screen->graphics_manager().GetGraphics3d());
        // The tiles' part two units before the frame's.
        std::ofstream("plane.ovm") << Plane(4, {2.0f, 0.0f});
        std::ofstream("box.ovm") << Plane(1, {0.0f});
        sprites->AddSolidTexture("white", 64, 64, 0xFF000000u | white);
        UseBallPictures();
        const char* const transition = "ani_file='plane.ovm' plane_file='box.ovm' "
                                       "bounding_box_file='box.ovm' back_texture='white' "
                                       "alpha_time='0.1'";
        UseSettings(std::string("<FieldAppear><Appear ") + transition + "/><Disappear " +
                    transition + "/></FieldAppear>"
                                 "<ChipsHideMode hide_time='0.2505' show_time='0.1'/>"
                                 "<NoMoves delay='1000'/>");
    }
    void TearDown() override
    {
        GameFieldTest::TearDown();
        ovra::kernel::graphics3d.Clear();
    }

    // A level drawn as rows, its field's top-left corner at (100, 100).
    void LoadAway(const std::vector<std::string>& rows)
    {
        Load(rows);
        Field().SetPosition(100.0f + 18.0f, 100.0f + 18.0f);
    }

    // The colour at the centre of a cell.
    uint32_t Shown(int column, int row)
    {
        DrawFrame([this] { Field().Render(); });
        return FrameRgb(100 + column * 36 + 18, 100 + row * 36 + 18);
    }
};

TEST_F(FieldTransitionsTest, AppearingShowsThePlaneThenTheLayers)
{
    // The middle cell neither plays nor holds a tile: the field's background shows there.
    LoadAway({"1g 2g 3g", "2 # 4", "1 2 4p"});
    const ovra::core::rect field = Field().GetBounds();
    EXPECT_EQ(field, ovra::core::rect(100, 100, 244, 208)) << "three rows, the frame's column";
    Field().Show();
    ASSERT_TRUE(Field().IsShowing());
    DrawFrame([this] { Field().Render(); });
    EXPECT_EQ(CountLit({field}).inside, 0) << "the picture fades in from nothing";
    Step(100);
    Step(20);
    EXPECT_EQ(Shown(0, 0), grey) << "the plane shows the tiles";
    EXPECT_EQ(Shown(2, 2), red) << "a puzzle layer";
    EXPECT_EQ(Shown(1, 1), white) << "and the background under the field";
    EXPECT_EQ(CountLit({field}).outside, 0);

    for (int ms = 0; ms < 400 && Field().IsShowing(); ms += 20)
        Step(20);
    ASSERT_FALSE(Field().IsShowing());
    for (int ms = 0; ms < 2000; ms += 100)
        Step(100); // the chips grow, the picture fades over to the layers
    DrawFrame([this] { Field().Render(); });
    int chips = 0;
    int tiles = 0;
    for (int y = 100; y < 208; y += 2)
        for (int x = 100; x < 208; x += 2) {
            chips += FrameRgb(x, y) == ball_colour;
            tiles += FrameRgb(x, y) == grey;
        }
    EXPECT_GT(chips, 0) << "the chips";
    EXPECT_GT(tiles, 0) << "over the tiles";
    EXPECT_EQ(Shown(1, 1), 0u) << "no background once the plane is gone";
}

// The plane carries the tiles picture on its first material and the frame picture on its
// second. Levels that differ in one layer only change that layer's picture: a puzzle layer
// more in the corner changes the tiles; the corner cell not playing (its tile then drawn by the
// frame, as outside the field) changes the frame.
TEST_F(FieldTransitionsTest, ThePlanesPicturesAreTheTilesAndTheFrame)
{
    struct Pictures {
        std::vector<uint8_t> tiles, frame;
    };
    // The two pictures (BGRA, the outline's 3 x 3 cells from the targets' corner) that the plane
    // shows once the field starts to appear.
    const auto shown = [this](const std::vector<std::string>& rows) {
        LoadAway(rows);
        Field().Show();
        Pictures pictures;
        const auto& plane = Field().GetPlane();
        EXPECT_TRUE(plane) << "the plane's meshes load";
        for (const unsigned material : {0u, 1u}) {
            const ovra::core::ref_ptr<ovra::ITexture> texture =
                plane ? plane->GetTexture(material) : nullptr;
            EXPECT_TRUE(texture) << "material " << material;
            if (!texture)
                continue;
            const auto* pixels = static_cast<const uint8_t*>(texture->Lock(true, 0, 0, 108, 108));
            EXPECT_NE(pixels, nullptr);
            if (pixels)
                (material ? pictures.frame : pictures.tiles)
                    .assign(pixels, pixels + static_cast<size_t>(texture->GetWidth()) * 108 * 4);
            texture->Unlock();
        }
        Field().HideNow();
        return pictures;
    };
    // BGRA at the centre of a cell of a picture.
    const auto at = [](const std::vector<uint8_t>& picture, int column, int row) {
        const size_t width = static_cast<size_t>(ovra::kernel::graphics->GetWidth());
        const size_t offset =
            (static_cast<size_t>(row * 36 + 18) * width + static_cast<size_t>(column * 36 + 18)) * 4;
        return picture.size() < offset + 4 ? 0u
                                           : static_cast<uint32_t>(picture[offset + 2]) << 16 |
                                                 static_cast<uint32_t>(picture[offset + 1]) << 8 |
                                                 picture[offset];
    };

    const Pictures plain = shown({"1g 2g 3g", "2 3 4", "1 2 4"});
    const Pictures puzzle = shown({"1g 2g 3g", "2 3 4", "1 2 4p"});
    const Pictures corner_off = shown({"1g 2g 3g", "2 3 4", "1 2 #t"});

    EXPECT_EQ(at(plain.tiles, 0, 0), grey) << "the tiles on the first material";
    EXPECT_EQ(at(plain.frame, 1, 1), white) << "the field's background on the second";
    EXPECT_EQ(at(puzzle.tiles, 2, 2), red);
    EXPECT_TRUE(puzzle.frame == plain.frame) << "a puzzle layer is no part of the frame";
    EXPECT_EQ(at(corner_off.frame, 2, 2), grey) << "the frame draws the tile outside the field";
    EXPECT_TRUE(corner_off.tiles == plain.tiles) << "the same tiles";
    EXPECT_FALSE(corner_off.frame == plain.frame);
}

TEST_F(FieldTransitionsTest, HidingEndsWithTheWidgetHidden)
{
    LoadAway({"1 2 3", "2 3 4", "1 2 4"});
    Field().ShowNow();
    Field().Hide();
    ASSERT_TRUE(Field().IsHiding());
    for (int ms = 0; ms < 2000 && Field().IsHiding(); ms += 20)
        Step(20);
    EXPECT_FALSE(Field().IsVisible());
}

// A level whose tiles lie in one row has no step between rows: the transitions still run.
TEST_F(FieldTransitionsTest, ASingleRowOfTilesShowsAndHides)
{
    LoadAway({"# # #", "2 3 1", "# # #"});
    Field().Show();
    for (int ms = 0; ms < 2000 && Field().IsShowing(); ms += 20)
        Step(20);
    EXPECT_FALSE(Field().IsShowing());
    Field().Hide();
    for (int ms = 0; ms < 2000 && Field().IsHiding(); ms += 20)
        Step(20);
    EXPECT_FALSE(Field().IsVisible());
}

// Every puzzle already broken: the level ends as soon as the field has appeared.
TEST_F(FieldTransitionsTest, ALevelWithNothingLeftEndsRightAfterItAppears)
{
    LoadAway({"1 2 3", "2 3 1", "1 2 4"});
    Field().Show();
    Step(20);
    EXPECT_EQ(Field().GetPendingResult(), PENDING_NONE);
    for (int ms = 0; ms < 2000 && Field().IsShowing(); ms += 20) {
        Step(20);
        ASSERT_EQ(Field().GetResult(), FIELD_RESULT_NONE);
    }
    EXPECT_EQ(RunUntilResult(1000), FIELD_RESULT_COMPLETE);
}

// The scene's hide key: the chips fade out over "hide_time" (0.2505 s: 250 ms) while the tiles
// stay, and come back over "show_time" before input returns.
TEST_F(FieldTransitionsTest, TheChipsFadeOutAndBackWhileTheTilesStay)
{
    LoadAway({"1g 2g 3g", "2 3 1", "1 2 4p"});
    Field().ShowNow();
    Field().EnableInput();
    for (int ms = 0; ms < 600; ms += 20)
        Step(20);
    EXPECT_EQ(Shown(0, 0), ball_colour);
    Field().StartDisappear();
    Step(125);
    const uint32_t half = Shown(0, 0);
    EXPECT_NE(half, ball_colour);
    EXPECT_NE(half, grey);
    Step(100);
    EXPECT_NE(Shown(0, 0), grey) << "225 ms";
    Step(25);
    EXPECT_EQ(Shown(0, 0), grey) << "250 ms: only the tile is left";
    Field().StartAppear();
    Step(100);
    EXPECT_EQ(Shown(0, 0), ball_colour);
}

} // namespace


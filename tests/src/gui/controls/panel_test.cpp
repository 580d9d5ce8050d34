#include "gui/controls/panel.h"
#include "control_draw_fixture.h"
#include "test_rgb.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>

using namespace ovra;
using controls_test::element;

namespace {

// A 32 by 32 panel texture: four 8 by 8 corners (red, green, blue, white from the top left,
// clockwise to the bottom right and then the bottom left) around yellow edges and a gray
// middle for the glass.
uint32_t FrameTexel(int x, int y)
{
    const bool left = x < 8, right = x >= 24, top = y < 8, bottom = y >= 24;
    if (top && left)
        return kOpaqueRed;
    if (top && right)
        return kOpaqueGreen;
    if (bottom && right)
        return kOpaqueWhite;
    if (bottom && left)
        return kOpaqueBlue;
    if (left || right || top || bottom)
        return kOpaqueYellow;
    return kOpaqueGrey;
}

// Borders 10 long (the sides 4 wide), corners 8 by 8, the glass as given.
std::string FrameKind(const std::string& glass)
{
    return R"(texture="frame">
      <Borders><Top tex_rect="8 0 10 8"/><Bottom tex_rect="8 24 10 8"/>
        <Left tex_rect="0 8 4 10"/><Right tex_rect="28 8 4 10"/></Borders>
      <Corners><TopLeft tex_rect="0 0 8 8"/><TopRight tex_rect="24 0 8 8"/>
        <BottomLeft tex_rect="0 24 8 8"/><BottomRight tex_rect="24 24 8 8"/></Corners>
      )" + glass;
}

std::string PanelXml(const std::string& attributes, const std::string& glass)
{
    return R"(<Control type="PANEL" )" + attributes + " " + FrameKind(glass) + "</Control>";
}

// Parts by the texture rectangle they show: (left, top) of the source.
std::map<std::pair<float, float>, int> PartsBySource(const CGuiPanel& panel)
{
    std::map<std::pair<float, float>, int> counts;
    for (const auto& part : panel.GetParts())
        ++counts[{part->GetTextureRect().left, part->GetTextureRect().top}];
    return counts;
}

class Panel : public controls_test::ControlDrawTest {
protected:
    void SetUp() override
    {
        ControlDrawTest::SetUp();
        AddTexture("frame", 32, 32, FrameTexel);
    }
};

TEST_F(Panel, LaysWholeEdgePiecesBetweenItsCornersAndTilesItsGlass)
{
    // 100 by 50 at (10, 20): the top and bottom take 84 / 10 pieces, the sides 34 / 10, and
    // 32 by 32 glass tiles fit 3 times across and once down.
    const CGuiPanel panel(element(PanelXml(R"(left="10" top="20" width="100" height="50")",
                                           R"(<Glass tex_rect="8 8 32 32" tiled="1"/>)")),
                          nullptr);
    const std::map<std::pair<float, float>, int> expected{
        {{8, 8}, 3},  {{8, 0}, 8},  {{8, 24}, 8}, {{0, 8}, 3},
        {{28, 8}, 3}, {{0, 0}, 1},  {{24, 0}, 1}, {{0, 24}, 1}, {{24, 24}, 1},
    };
    EXPECT_EQ(PartsBySource(panel), expected);
    const auto& parts = panel.GetParts();
    ASSERT_EQ(parts.size(), 29u);
    EXPECT_EQ(parts[2]->GetPosition(), (core::point{74, 20})) << "the third glass tile";
    EXPECT_EQ(parts[3]->GetPosition(), (core::point{18, 20})) << "the first top piece";
    EXPECT_EQ(parts[19]->GetPosition(), (core::point{10, 28})) << "the first left piece";
    EXPECT_EQ(parts.back()->GetPosition(), (core::point{102, 62})) << "the bottom-right corner";
}

TEST_F(Panel, StretchedGlassAddsItsRightAndBottomMargins)
{
    const CGuiPanel panel(element(PanelXml(R"(left="10" top="20" width="100" height="50")",
                                           R"(<Glass tex_rect="8 8 16 16" margins="4 4 -4 -4"/>)")),
                          nullptr);
    const auto& glass = panel.GetParts().front();
    EXPECT_EQ(glass->GetTextureRect(), core::rect(8, 8, 24, 24));
    EXPECT_EQ(glass->GetPosition(), (core::point{14, 24}));
    EXPECT_EQ(glass->GetSize(), (core::point{92, 42})) << "to (106, 66)";
}

TEST_F(Panel, SideWithoutHeightGetsNoPieces)
{
    // A left edge that is 4 wide but 0 high would otherwise divide its span by zero.
    const CGuiPanel panel(element(R"(<Control left="0" top="0" width="40" height="40"
        texture="frame"><Borders><Left tex_rect="0 8 4 10" height="0"/></Borders></Control>)"),
                          nullptr);
    EXPECT_TRUE(panel.GetParts().empty());
}

TEST_F(Panel, ExpandingPanelOpensInSixEqualStepsAboutItsMiddle)
{
    struct Case {
        const char* corners; // heights of the two left corners
        std::vector<float> heights;
    };
    const Case cases[] = {
        {R"(<TopLeft tex_rect="0 0 8 20"/><BottomLeft tex_rect="0 0 8 20"/>)",
         {40, 50, 60, 70, 80, 90, 100}},
        {R"(<TopLeft tex_rect="0 0 8 70"/><BottomLeft tex_rect="0 0 8 60"/>)", {130}},
    };
    for (const Case& c : cases) {
        CGuiPanel panel(element(std::string(R"(<Control left="0" top="100" width="50" )"
                                            R"(height="100" expand="1" texture="frame">)"
                                            R"(<Corners>)") +
                                c.corners + "</Corners></Control>"),
                        nullptr);
        std::vector<float> heights;
        for (const core::rect& frame : panel.GetFrames()) {
            heights.push_back(frame.GetHeight());
            EXPECT_FLOAT_EQ(frame.GetCenter().y, 150.0f) << c.corners;
        }
        EXPECT_EQ(heights, c.heights) << c.corners;

        // One step a frame, from the folded rectangle; the corners follow.
        const auto bottom_left = [&panel] { return panel.GetParts().back()->GetPosition(); };
        const float corner = panel.GetDesc()._bottom_left._height;
        EXPECT_EQ(bottom_left().y, panel.GetFrames().front().bottom - corner);
        for (size_t step = 1; step < c.heights.size() + 2; ++step)
            panel.Update(0.016f);
        EXPECT_EQ(panel.GetFrame(), c.heights.size() - 1) << c.corners;
        EXPECT_EQ(bottom_left().y, panel.GetFrames().back().bottom - corner) << c.corners;
        // Shown again, it starts over.
        panel.HideNow();
        panel.ShowNow();
        EXPECT_EQ(panel.GetFrame(), 0u);
    }
}

TEST_F(Panel, CornersLandOnTheCornersOfItsRectangleOnScreen)
{
    // Read inline, the panel finds its texture by name in the texture cache.
    CGuiPanel panel(element(PanelXml(R"(left="200" top="150" width="100" height="60")",
                                           R"(<Glass tex_rect="8 8 16 16"/>)")),
                          nullptr);
    ASSERT_TRUE(panel.GetDesc()._texture_ptr);
    BeginBlackScene();
    panel.Render();
    struct Probe {
        int x, y;
        uint32_t color;
    };
    const Probe probes[] = {
        {200, 150, kOpaqueRed},    {207, 157, kOpaqueRed},   {299, 150, kOpaqueGreen},
        {292, 157, kOpaqueGreen},  {299, 209, kOpaqueWhite}, {292, 202, kOpaqueWhite},
        {200, 209, kOpaqueBlue},   {207, 202, kOpaqueBlue},  {250, 150, kOpaqueYellow},
        {200, 180, kOpaqueYellow}, {250, 180, kOpaqueGrey},  {199, 150, 0xFF000000u},
        {300, 209, 0xFF000000u},   {250, 210, 0xFF000000u},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(PixelAt(p.x, p.y) | 0xFF000000u, p.color) << p.x << "," << p.y;
}

// Resized, the plate keeps its corner and draws its frame round the new rectangle alone, and
// shows again at that size.
TEST_F(Panel, ResizedItFramesTheNewRectangleFromTheSameCorner)
{
    CGuiPanel panel(element(PanelXml(R"(left="200" top="150" width="100" height="100")",
                                     R"(<Glass tex_rect="8 8 16 16"/>)")),
                    nullptr);
    panel.Resize(60, 40);
    panel.HideNow();
    panel.ShowNow();
    EXPECT_EQ(panel.GetBounds(), core::rect(200, 150, 260, 190));
    BeginBlackScene();
    panel.Render();
    const struct {
        int x, y;
        uint32_t color;
    } probes[] = {
        {200, 150, kOpaqueRed},  {259, 150, kOpaqueGreen}, {259, 189, kOpaqueWhite},
        {200, 189, kOpaqueBlue}, {230, 170, kOpaqueGrey},  {230, 190, 0xFF000000u},
        {260, 170, 0xFF000000u}, {299, 249, 0xFF000000u},
    };
    for (const auto& p : probes)
        EXPECT_EQ(PixelAt(p.x, p.y) | 0xFF000000u, p.color) << p.x << "," << p.y;
}

TEST_F(Panel, WithoutAKindItWarnsAndDrawsNothing)
{
    CGuiPanel panel(element(R"(<Control id="bare" width="40" height="40"/>)"), nullptr);
    panel.ApplyKind(nullptr, true);
    EXPECT_TRUE(log.HasWarning("Panel 'bare': kind not set. Control ignored."));
    EXPECT_EQ(panel.GetDebugInfo(element(R"(<Control kind="frame"/>)")), R"(panel kind="frame")");
    EXPECT_EQ(panel.GetDebugInfo(element("<Control/>")), "panel");
}

} // namespace

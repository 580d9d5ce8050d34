/*
 * Checks single draws against pixels read back: quads with edges on whole units, global alpha,
 * clip rectangles, a texture-only render state followed by the default tint, lines, triangles, the
 * transform, and draws made outside a scene. Each test uses the fixture's 800 x 600 device and
 * reads pixels before EndScene.
 */
#include "graphics_fixture.h"

#include <cmath>

namespace ovra::kernel_impl {
namespace {

using DrawingTest = GraphicsFixture;

TEST_F(DrawingTest, QuadWithWholeUnitEdgesFillsWholePixels)
{
    ASSERT_EQ(graphics->GetWidth(), 800);
    ASSERT_EQ(graphics->GetHeight(), 600);
    BeginBlackScene();
    graphics->DrawQuad(Quad(10, 10, 20, 20, 0xFFFFFFFFu));
    for (int i : {10, 15, 19}) {
        EXPECT_EQ(RgbAt(i, 10), 0xFFFFFFu) << i;
        EXPECT_EQ(RgbAt(10, i), 0xFFFFFFu) << i;
        EXPECT_EQ(RgbAt(19, i), 0xFFFFFFu) << i;
    }
    // The quad covers x and y 10..19: column 20 and row 20 are outside it, as are column 9 and row
    // 9.
    for (auto [x, y] : {std::pair{9, 10}, {20, 10}, {10, 9}, {10, 20}, {20, 20}})
        EXPECT_EQ(RgbAt(x, y), 0u) << x << "," << y;
    graphics->EndScene();
}

TEST_F(DrawingTest, GlobalAlphaScalesVertexAlpha)
{
    // SetAlpha clamps to the range 0 to 1, as the two reads show.
    graphics->SetAlpha(1.7f);
    EXPECT_EQ(graphics->GetAlpha(), 1.0f);
    graphics->SetAlpha(-0.2f);
    EXPECT_EQ(graphics->GetAlpha(), 0.0f);

    BeginBlackScene();
    graphics->SetAlpha(0.5f);
    // White at half alpha over black leaves about 128 in each channel.
    graphics->DrawQuad(Quad(0, 0, 8, 8, 0xFFFFFFFFu));
    graphics->SetAlpha(1.0f);
    const uint32_t pixel = PixelAt(4, 4);
    for (uint32_t channel : {pixel & 0xFF, (pixel >> 8) & 0xFF, (pixel >> 16) & 0xFF})
        EXPECT_NEAR(static_cast<int>(channel), 128, 1);
    graphics->EndScene();
}

TEST_F(DrawingTest, ClipRectangleClips)
{
    BeginBlackScene();
    // A clip from x -10 with width 100 ends at x 90, and with height 50 at y 50, so red fills
    // 0..89 by 0..49.
    graphics->SetClipRect(-10, 0, 100, 50);
    graphics->DrawQuad(Quad(0, 0, 200, 200, 0xFFFF0000u));
    // A zero-sized clip rectangle turns clipping off: the green quad at 300..310 still shows.
    graphics->SetClipRect(0, 0, 0, 0);
    graphics->DrawQuad(Quad(300, 300, 310, 310, 0xFF00FF00u));
    EXPECT_EQ(RgbAt(0, 0), 0xFF0000u);
    EXPECT_EQ(RgbAt(89, 49), 0xFF0000u);
    EXPECT_EQ(RgbAt(90, 10), 0u);
    EXPECT_EQ(RgbAt(10, 50), 0u);
    EXPECT_EQ(RgbAt(305, 305), 0x00FF00u);
    graphics->EndScene();
}

// A state that takes the texture alone, then the default again: the default state must still
// multiply the texture by the vertex colour.
TEST_F(DrawingTest, TintSurvivesLeavingTheDefaultStateAndComingBack)
{
    core::ref_ptr<ITexture> gray = SolidTexture(4, 4, 0xFF808080u);
    SRenderState texture_only;
    texture_only._color_op[0] = TOP_SELECT_ARG1;
    texture_only._color_arg1[0] = TA_TEXTURE;
    // Render state 1 is the one the other quads in this test use, so the new state must get a
    // different number.
    const int other = graphics->RegisterRenderState(texture_only);
    ASSERT_GT(other, 1);

    BeginBlackScene();
    graphics->DrawQuad(Quad(0, 0, 10, 10, 0xFFFF0000u, gray, 1));
    graphics->DrawQuad(Quad(10, 0, 20, 10, 0xFFFF0000u, gray, other));
    graphics->DrawQuad(Quad(20, 0, 30, 10, 0xFF0000FFu, gray, 1));
    // Grey 0x80 times red 0xFF gives 0x80 red; the texture-only state gives plain grey; the
    // default state again tints blue to 0x000080.
    EXPECT_EQ(RgbAt(5, 5), 0x800000u);
    EXPECT_EQ(RgbAt(15, 5), 0x808080u);
    EXPECT_EQ(RgbAt(25, 5), 0x000080u);
    graphics->EndScene();
}

TEST_F(DrawingTest, LinesTrianglesAndTransformDraw)
{
    BeginBlackScene();
    SLine line;
    line.x0 = 0;
    // y 100.5 puts the line on the centre of pixel row 100.
    line.y0 = 100.5f;
    line.x1 = 50;
    line.y1 = 100.5f;
    line.color = 0xFF00FF00u;
    graphics->DrawLine(line);
    STriangle triangle;
    const float points[3][2] = {{200, 200}, {240, 200}, {200, 240}};
    for (int i = 0; i < 3; ++i) {
        triangle._vertices[i].x = points[i][0];
        triangle._vertices[i].y = points[i][1];
        triangle._vertices[i].color = 0xFF0000FFu;
    }
    graphics->DrawTriangle(triangle);
    // A quarter turn about (400, 300) then a move by (100, 0): the quad right of the centre
    // lands below it (positive angles turn +x towards +y), moved right.
    graphics->SetTransform(400, 300, 100, 0, -static_cast<float>(M_PI) / 2, 1, 1);
    graphics->DrawQuad(Quad(420, 295, 440, 305, 0xFFFF0000u));
    graphics->SetTransform(0, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(RgbAt(25, 100), 0x00FF00u);
    EXPECT_EQ(RgbAt(205, 205), 0x0000FFu);
    // (235, 235) lies beyond the hypotenuse, since 235 + 235 = 470 is past 200 + 240 = 440.
    EXPECT_EQ(RgbAt(235, 235), 0u);
    EXPECT_EQ(RgbAt(500, 330), 0xFF0000u);
    // The quad's untransformed place, centred at (430, 300), stays black.
    EXPECT_EQ(RgbAt(430, 300), 0u);
    graphics->EndScene();
}

TEST_F(DrawingTest, DrawsOutsideASceneAreDropped)
{
    // Drawn before any scene began, so the later scene counts no draw call and (5, 5) stays black.
    graphics->DrawQuad(Quad(0, 0, 10, 10, 0xFFFFFFFFu));
    BeginBlackScene();
    EXPECT_EQ(graphics->GetSceneDrawCalls(), 0);
    EXPECT_EQ(RgbAt(5, 5), 0u);
    graphics->EndScene();
}

} // namespace
} // namespace ovra::kernel_impl

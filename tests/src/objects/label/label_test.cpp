/*
 * Drives whole labels on the real device through the label fixture: build a label, update its
 * bounds, draw it, and read back the frame. The tests check wrapping, alignment about the anchor,
 * snapping to whole pixels, bar line breaks, shadows, typing reveal and fading, and parameter
 * formatting with too many markers. They also check ASCII-only free text, hit testing under scale
 * and angle, and clones joining the label registry.
 */
#include "label_fixture.h"

#include "core/report.h"

using namespace ovra;

namespace {

// The bounds as whole pixels that a lit pixel may touch.
core::rect pixel_area(const core::rect& bounds)
{
    // Widens fractional bounds to whole pixels, so a pixel partly covered at an edge counts as
    // inside.
    return {std::floor(bounds.left), std::floor(bounds.top), std::ceil(bounds.right),
            std::ceil(bounds.bottom)};
}

} // namespace

TEST_F(LabelTest, WrapsAtTheBoxWidthAndDrawsOnlyInsideItsBounds)
{
    CLabel label(Text("Wide words wrap here and there", Style()), 100, 100, 120, 200);
    label.UpdateBounds();
    // The box given as 120 by 200 at (100, 100) becomes the bounds 100 to 220 and 100 to 300.
    EXPECT_EQ(label.GetBounds(), core::rect(100, 100, 220, 300));
    Draw(label);
    const SLit lit = CountLit(pixel_area(label.GetBounds()));
    EXPECT_GT(lit.inside, 100);
    EXPECT_EQ(lit.outside, 0);
    // Three lines of 20 pixels: the third band is lit, the fourth is not.
    EXPECT_GT(CountLit({100, 140, 220, 160}).inside, 10);
    EXPECT_EQ(CountLit({100, 160, 220, 300}).inside, 0);
}

TEST_F(LabelTest, FreeLabelsHangAboutTheAnchorByAlignment)
{
    struct Case {
        int h_align, v_align;
        bool left_of_anchor, above_anchor;
    } const cases[] = {{0, 1, false, false}, {3, 1, true, false}, {0, 4, false, true},
                       {3, 4, true, true}};
    for (const Case& c : cases) {
        // Two lines of 20 make the height 40. Right alignment must keep the bounds' right edge at
        // or left of x 400, and bottom alignment must keep their bottom edge at or above y 300.
        CLabel label(Text("Ab|Cd", Style(c.h_align, c.v_align)), 400, 300);
        label.UpdateBounds();
        const core::rect bounds = label.GetBounds();
        EXPECT_EQ(bounds.GetHeight(), 40.0f);
        EXPECT_EQ(bounds.right <= 400.0f, c.left_of_anchor) << c.h_align;
        EXPECT_EQ(bounds.bottom <= 300.0f, c.above_anchor) << c.v_align;
        Draw(label);
        const SLit lit = CountLit(pixel_area(bounds));
        EXPECT_GT(lit.inside, 50) << c.h_align << "/" << c.v_align;
        EXPECT_EQ(lit.outside, 0) << c.h_align << "/" << c.v_align;
    }

    CLabel centred(Text("Ab", Style(2, 2)), 400, 300);
    centred.UpdateBounds();
    EXPECT_FLOAT_EQ(centred.GetBounds().GetCenter().x, 400.0f);
    EXPECT_FLOAT_EQ(centred.GetBounds().GetCenter().y, 300.0f);
}

// Glyphs drawn between pixels would be filtered soft; at scale 1 and angle 0 they sit on whole
// pixels, so a label between two pixels reads back as the label on one of them.
TEST_F(LabelTest, FractionalPositionsDrawOnWholePixels)
{
    // Builds a fresh label for each position and returns a copy of the frame it drew.
    const auto frame_at = [this](float x, float y) {
        CLabel label(Text("Sharp text", Style()), x, y);
        Draw(label);
        return frame;
    };
    const std::vector<uint8_t> whole[2][2] = {{frame_at(16, 40), frame_at(16, 41)},
                                              {frame_at(17, 40), frame_at(17, 41)}};
    const struct {
        float x, y;
    } cases[] = {{16.5f, 40}, {16.25f, 40}, {16.75f, 40}, {16, 40.5f}, {16.5f, 40.5f}};
    for (const auto& c : cases) {
        const std::vector<uint8_t> drawn = frame_at(c.x, c.y);
        bool matches = false;
        // Any of the four neighbouring whole-pixel frames is accepted, so the test does not fix
        // the rounding direction.
        for (const auto& row : whole)
            for (const std::vector<uint8_t>& candidate : row)
                matches = matches || drawn == candidate;
        EXPECT_TRUE(matches) << c.x << "," << c.y;
    }
}

TEST_F(LabelTest, BarsBreakLinesAndDoubleBarsShowABar)
{
    CLabel broken(Text("AB|CD", Style()), 50, 50);
    broken.UpdateBounds();
    EXPECT_EQ(broken.GetBounds().GetHeight(), 40.0f);
    Draw(broken);
    EXPECT_GT(CountLit({50, 50, 100, 70}).inside, 20);
    EXPECT_GT(CountLit({50, 70, 100, 90}).inside, 20);

    CLabel literal(Text("AB||CD", Style()), 50, 50);
    literal.UpdateBounds();
    // "AB||CD" stays on one line and draws five glyphs, the pair becoming one bar; this makes it
    // wider than "AB".
    EXPECT_EQ(literal.GetBounds().GetHeight(), 20.0f);
    EXPECT_EQ(literal.GetGlyphBatch()._count, 5);
    EXPECT_GT(literal.GetBounds().GetWidth(), broken.GetBounds().GetWidth());
}

TEST_F(LabelTest, ShadowIsDrawnInItsColourBehindTheText)
{
    STextStyle style = Style();
    style._color = 0xFF00FF00u;
    style._shadow = true;
    style._shadow_color = 0xFFFF0000u;
    style._shadow_offset = core::point(3, 3);
    CLabel label(Text("I", style), 100, 100);
    label.UpdateBounds();
    // The shadow adds a second glyph for the single letter.
    EXPECT_EQ(label.GetGlyphBatch()._count, 2);
    Draw(label);
    int red = 0, green = 0;
    for (int y = 95; y < 130; ++y)
        for (int x = 95; x < 130; ++x) {
            const uint32_t pixel = FramePixel(x, y);
            // Red is counted only where green is low, so the green text over the red shadow is not
            // counted as red.
            red += (pixel >> 16) > 0x80 && ((pixel >> 8) & 0xFF) < 0x40;
            green += ((pixel >> 8) & 0xFF) > 0x80;
        }
    EXPECT_GT(red, 5);
    EXPECT_GT(green, 5);
}

TEST_F(LabelTest, TypingRevealsTheTextOverTime)
{
    CLabel label(Text("HHHH", Style()), 100, 100);
    label.UpdateBounds();
    const core::rect bounds = label.GetBounds();
    // All four letters are the same 'H', so each takes a quarter of the width.
    const float quarter = bounds.GetWidth() / 4;
    int previous = -1;
    for (float progress : {0.0f, 0.25f, 0.5f, 1.0f}) {
        label.SetTypingProgress(progress, false);
        Draw(label);
        const int lit = CountLit(pixel_area(bounds)).inside;
        EXPECT_GT(lit, previous) << progress;
        previous = lit;
        // The right edge of the revealed letters; one pixel of slack is allowed before nothing may
        // be lit.
        const float shown_right = bounds.left + quarter * progress * 4;
        EXPECT_EQ(CountLit({shown_right + 1, 0, 800, 600}).inside, 0) << progress;
    }

    // Fading: the third letter shows at 40 % of its alpha at 0.6.
    label.SetTypingProgress(0.6f, true);
    Draw(label);
    // Each glyph has four vertices, so vertices 4, 8 and 12 start the second, third and fourth
    // letters. At 0.6 × 4 = 2.4 letters, the third is at 0.4 × 255 = 102 and the fourth at 0.
    const SSpriteVertex* vertices = label.GetGlyphBatch()._vertices.data();
    EXPECT_EQ(vertices[4].color >> 24, 255u);
    EXPECT_EQ(vertices[8].color >> 24, 102u);
    EXPECT_EQ(vertices[12].color >> 24, 0u);
    // A new colour keeps the letters that are not typed yet hidden.
    label.SetColor(0xFFFFFFFFu);
    Draw(label);
    EXPECT_EQ(label.GetGlyphBatch()._vertices[12].color >> 24, 0u);
}

TEST_F(LabelTest, ParametersFormatSafely)
{
    CLabel score(Text("Score %s", Style()), 10, 10);
    score.SetParam(1234);
    score.UpdateBounds();
    EXPECT_EQ(score.GetFormattedText(), "Score 1234");

    std::vector<std::string> reported;
    // Static, so the captureless lambda can reach it and still convert to the callback type.
    static std::vector<std::string>* sink = nullptr;
    sink = &reported;
    const core::report_callback previous = core::get_report_callback();
    core::set_report_callback([](int kind, bool, const char*, unsigned, const char* text) {
        sink->push_back(std::to_string(kind) + " " + text);
        return 0;
    });
    CLabel three(Text("%d %d %d", Style()), 10, 10);
    // The callback is restored right after construction, the step that counts the markers and
    // reports.
    core::set_report_callback(previous);
    three.SetParams(1, 2);
    three.UpdateBounds();
    // Three markers give a count of 0, so SetParams has no effect and the text is drawn as
    // written.
    EXPECT_EQ(three.GetParamCount(), 0);
    EXPECT_EQ(three.GetFormattedText(), "%d %d %d");
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0], "2 CLabel: label '' has 3 params in text! Can be 0, 1 or 2 only.");
    Draw(three);
    EXPECT_GT(CountLit(pixel_area(three.GetBounds())).inside, 20);
}

TEST_F(LabelTest, FreeTextMustBeAscii)
{
    CLabel label(Text("Old", Style()), 10, 10);
    // The bytes here are not ASCII, so the text is refused with a warning and "Old" stays.
    label.SetFreeText("Caf\xC3\xA9");
    EXPECT_TRUE(log.HasWarning("CLabel: can't set free format text because it's not ascii."));
    label.UpdateBounds();
    EXPECT_EQ(label.GetFormattedText(), "Old");
    // ASCII free text is accepted and formats with a later parameter.
    label.SetFreeText("New %d");
    label.SetParam(7);
    label.UpdateBounds();
    EXPECT_EQ(label.GetFormattedText(), "New 7");
}

TEST_F(LabelTest, HitTestFollowsScaleAndAngle)
{
    // "I" is an opaque bar in the middle of its cell; the cell's edges are transparent.
    CLabel label(Text("II", Style()), 200, 200);
    label.UpdateBounds();
    const float cell = label.GetBounds().GetWidth() / 2;
    struct Probe {
        float x, y; // in the unscaled, unturned label
        bool hit;
    } const probes[] = {{cell / 2, 10, true}, {cell * 1.5f, 10, true}, {0.5f, 10, false}};

    for (float angle : {0.0f, 90.0f}) {
        label.SetScale(1, 1);  // twice the size
        label.SetAngle(angle);
        for (const Probe& p : probes) {
            // Where the probe lands on the screen once scaled by 2 and turned.
            const float sx = p.x * 2, sy = p.y * 2;
            // Turning by 90° about (200, 200) sends the offset (sx, sy) to (−sy, sx).
            const float x = angle == 0 ? 200 + sx : 200 - sy;
            const float y = angle == 0 ? 200 + sy : 200 + sx;
            EXPECT_EQ(label.HitTest(x, y, 128), p.hit) << angle << ": " << p.x;
        }
    }
    EXPECT_FALSE(label.HitTest(10, 10, 0));
    EXPECT_FALSE(label.HitTest(200 - 10, 200 + cell, 256));
}

TEST_F(LabelTest, CopiesDrawTheSameAndJoinTheRegistry)
{
    CLabel label(Text("Copy", Style()), 100, 100);
    label.SetScale(1, 1);
    label.SetPosition(150, 120);
    label.UpdateBounds();
    const core::rect bounds = label.GetBounds();
    // Scaling first and moving afterwards still leaves the height at twice 20.
    EXPECT_NEAR(bounds.GetHeight(), 40.0f, 0.01f); // moved after scaling: still doubled
    boost::shared_ptr<AGfxObject> copy = label.Clone();
    // Clone returns the base type; the copy is cast back to reach the label's own methods.
    auto& twin = static_cast<CLabel&>(*copy);
    twin.UpdateBounds();
    EXPECT_EQ(twin.GetBounds(), bounds);
    int live = 0;
    // Counts only these two labels, so any other registered labels do not affect the result.
    CLabel::for_each_in_chain([&](CLabel& each) { live += &each == &label || &each == &twin; });
    EXPECT_EQ(live, 2);
    Draw(twin);
    const SLit lit = CountLit(pixel_area(bounds));
    EXPECT_GT(lit.inside, 100);
    EXPECT_EQ(lit.outside, 0);
}

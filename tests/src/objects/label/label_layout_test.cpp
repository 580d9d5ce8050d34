/*
 * Tests text layout in isolation, with no device. A glyph table gives each lowercase letter, the
 * space and the bar one 8 by 8 source rectangle, laid out at a height of 20. The cases check bar
 * handling, wrapping in fixed boxes, alignment, tracking, line spacing, shadow copies and missing
 * glyphs. Each case reads the resulting quads, glyph codes, widest line and text height.
 */
#include "engine_cells.h"
#include "objects/label/label_layout.h"
#include "recording_log.h"

#include <gtest/gtest.h>

using namespace ovra;
using namespace ovra::label_impl;

namespace {

// Every letter, the space and the bar are square: 20 wide at a height of 20.
SFontGlyphTable square_font()
{
    SFontGlyphTable font;
    SFontGlyph glyph;
    // The 8 by 8 source is stretched to 20 by 20 quads by the style's height of 20.
    glyph._rect = core::rect(0, 0, 8, 8);
    for (uint32_t code = 'a'; code <= 'z'; ++code)
        font.SetGlyph(code, glyph);
    font.SetGlyph(' ', glyph);
    font.SetGlyph('|', glyph);
    return font;
}

STextStyle style_of(int h_align = 0, int v_align = 1, bool shadow = false)
{
    STextStyle style;
    style._height = 20.0f;
    style._h_align = h_align;
    style._v_align = v_align;
    style._shadow = shadow;
    style._shadow_offset = core::point(2, 3);
    return style;
}

// Shadow copies appear as their own glyphs, so a shadowed "ab" reads "aabb".
std::string codes_of(const SLabelLayout& layout)
{
    std::string codes;
    for (const SLabelGlyph& glyph : layout._glyphs)
        codes += static_cast<char>(glyph._code);
    return codes;
}

} // namespace

class LabelLayout : public ::testing::Test {
protected:
    SLabelLayout Lay(const std::string& text, const STextStyle& style, SLabelBox box = {})
    {
        return layout_label(text, _font, style, box, "test");
    }

    recording_log _log;
    scoped_cell<ILog> _log_cell{&_log};
    SFontGlyphTable _font = square_font();
};

TEST_F(LabelLayout, BarsBreakLinesAndTwoBarsShowOne)
{
    struct Case {
        const char* text;
        const char* drawn;
        float last_left, last_top, widest, height;
    } const cases[] = {
        {"a||b", "a|b", 40, 0, 60, 20},
        {"a|b", "ab", 0, 20, 20, 40},
        {"ab|", "ab", 20, 0, 40, 40},
        {"|a", "a", 0, 20, 20, 40},
        {"a|||b", "a|b", 0, 20, 40, 40}, // a literal bar, then a break
    };
    // A trailing or leading bar still opens a line, so "ab|" and "|a" are 40 high. In "a||b" the
    // pair becomes one drawn bar on a single line that is 60 wide.
    for (const Case& c : cases) {
        const SLabelLayout layout = Lay(c.text, style_of());
        EXPECT_EQ(codes_of(layout), c.drawn) << c.text;
        ASSERT_FALSE(layout._glyphs.empty());
        EXPECT_EQ(layout._glyphs.back()._quad.left, c.last_left) << c.text;
        EXPECT_EQ(layout._glyphs.back()._quad.top, c.last_top) << c.text;
        EXPECT_EQ(layout._widest, c.widest) << c.text;
        EXPECT_EQ(layout._text_height, c.height) << c.text;
    }
}

TEST_F(LabelLayout, FixedBoxesWrapAfterTheLastSpace)
{
    // In a 100-wide box, "abc def" wraps at the space. The space keeps its place on the first line
    // and counts in the widest line, which is 80.
    const SLabelLayout two_words = Lay("abc def", style_of(), {true, {100, 100}});
    ASSERT_EQ(two_words._glyphs.size(), 7u);
    EXPECT_EQ(two_words._glyphs[3]._quad, core::rect(60, 0, 80, 20)); // the space stays up
    EXPECT_EQ(two_words._glyphs[4]._quad, core::rect(0, 20, 20, 40));
    EXPECT_EQ(two_words._glyphs[6]._quad, core::rect(40, 20, 60, 40));
    EXPECT_EQ(two_words._widest, 80.0f);
    EXPECT_EQ(two_words._text_height, 40.0f);

    // A word with no space to break at overflows the box: its eighth letter ends at 160.
    const SLabelLayout long_word = Lay("abcdefgh", style_of(), {true, {100, 100}});
    EXPECT_EQ(long_word._glyphs.back()._quad, core::rect(140, 0, 160, 20));

    const SLabelLayout free = Lay("abc def", style_of());
    EXPECT_EQ(free._glyphs.back()._quad.top, 0.0f);

    // The shadow copies travel with their letters.
    const SLabelLayout shadowed = Lay("abc def", style_of(0, 1, true), {true, {100, 100}});
    ASSERT_EQ(shadowed._glyphs.size(), 14u);
    EXPECT_EQ(shadowed._glyphs[8]._quad, core::rect(2, 23, 22, 43));
    EXPECT_EQ(shadowed._glyphs[9]._quad, core::rect(0, 20, 20, 40));
}

TEST_F(LabelLayout, AlignmentsPlaceEachLine)
{
    struct Case {
        int h_align, v_align;
        SLabelBox box;
        core::rect first, last; // of "ab|c"
    } const cases[] = {
        {0, 1, {}, {0, 0, 20, 20}, {0, 20, 20, 40}},
        {3, 1, {}, {-40, 0, -20, 20}, {-20, 20, 0, 40}},
        {2, 2, {}, {-20, -20, 0, 0}, {-10, 0, 10, 20}},
        {0, 4, {}, {0, -40, 20, -20}, {0, -20, 20, 0}},
        {3, 4, {true, {100, 50}}, {60, 10, 80, 30}, {80, 30, 100, 50}},
        {2, 2, {true, {100, 50}}, {30, 5, 50, 25}, {40, 25, 60, 45}},
    };
    // As the cases show, h_align 0, 2 and 3 place lines left of, centred on, and right of the
    // anchor or box. v_align 1, 2 and 4 place them at the top, middle and bottom. In the 100 by 50
    // centred box, "ab" starts at (100 − 40) / 2 = 30, and the block starts at (50 − 40) / 2 = 5.
    for (const Case& c : cases) {
        const SLabelLayout layout = Lay("ab|c", style_of(c.h_align, c.v_align), c.box);
        ASSERT_EQ(layout._glyphs.size(), 3u);
        EXPECT_EQ(layout._glyphs.front()._quad, c.first) << c.h_align << "/" << c.v_align;
        EXPECT_EQ(layout._glyphs.back()._quad, c.last) << c.h_align << "/" << c.v_align;
    }
}

TEST_F(LabelLayout, TrackingShadowAndMissingGlyphs)
{
    STextStyle style = style_of(0, 1, true);
    style._tracking = 5.0f;
    style._spacing = 1.5f;
    const SLabelLayout layout = Lay("aZb|c", style);
    // The uppercase 'Z' has no glyph; it is skipped and logged at level 3 with its code.
    EXPECT_EQ(codes_of(layout), "aabbcc");
    EXPECT_TRUE(_log.Has(3, "CLabel: unicode symbol 90 in label 'test' not valid or not present."));
    EXPECT_EQ(layout._glyphs[0]._quad, core::rect(2, 3, 22, 23));
    EXPECT_EQ(layout._glyphs[1]._quad, core::rect(0, 0, 20, 20));
    // Tracking adds 5 after each glyph, so 'b' starts at 20 + 5 = 25.
    EXPECT_EQ(layout._glyphs[3]._quad, core::rect(25, 0, 45, 20));
    // Line spacing 1.5 puts the second line at 20 × 1.5 = 30, making the text 30 + 20 = 50 high.
    EXPECT_EQ(layout._glyphs[5]._quad, core::rect(0, 30, 20, 50));
    EXPECT_EQ(layout._glyphs[1]._source, core::rect(0, 0, 8, 8));
    EXPECT_EQ(layout._text_height, 50.0f);
}

/*
 * Tests SFontGlyphTable on its own: which rectangles SetGlyph keeps, how the default glyph answers
 * for empty slots and unknown codes, and that assignment copies the glyphs and the default.
 */
#include "resources/font_glyph_table.h"

#include <gtest/gtest.h>

using namespace ovra;

namespace {

// Builds a glyph whose only set field is the rectangle, given as left, top, right, bottom.
SFontGlyph glyph(float l, float t, float r, float b)
{
    SFontGlyph g;
    g._rect = core::rect(l, t, r, b);
    return g;
}

} // namespace

TEST(FontGlyphTable, StoresOnlyValidRectangles)
{
    // A glyph is kept only when right is not left of left and bottom lies below top. Its aspect is
    // width over height, for example 10 / 20 = 0.5 and 30 / 30 = 1.
    struct Case {
        uint32_t code;
        SFontGlyph glyph;
        bool stored;
        float aspect;
    } const cases[] = {
        {65, glyph(0, 0, 10, 20), true, 0.5f},
        {66, glyph(5, 0, 5, 10), true, 0.0f},     // zero width is still a glyph
        {67, glyph(10, 0, 5, 20), false, 0.0f},   // inverted
        {68, glyph(0, 20, 10, 10), false, 0.0f},  // upside down
        {69, glyph(0, 0, 10, 0), false, 0.0f},    // bottom at 0
        {1025, glyph(0, 10, 30, 40), true, 1.0f}, // above 255: the map
        {1026, glyph(0, 0, 10, 0), false, 0.0f},
    };
    for (const Case& c : cases) {
        SFontGlyphTable table;
        table.SetGlyph(c.code, c.glyph);
        EXPECT_EQ(table.HasGlyph(c.code), c.stored) << c.code;
        // GetGlyph marks the fallback it returns with _is_default.
        EXPECT_EQ(table.GetGlyph(c.code)._is_default, !c.stored) << c.code;
        EXPECT_FLOAT_EQ(table.GetGlyph(c.code)._aspect, c.aspect) << c.code;
        if (c.stored) {
            EXPECT_EQ(table.GetGlyph(c.code)._rect, c.glyph._rect) << c.code;
        }
    }
}

TEST(FontGlyphTable, DefaultGlyphFillsEmptySlotsAndUnknownCodes)
{
    SFontGlyphTable table;
    table.SetGlyph(65, glyph(0, 0, 10, 20));
    table.SetGlyph(2000, glyph(0, 0, 20, 20));
    table.SetDefaultGlyph(glyph(30, 0, 40, 10));

    // The default rectangle is 10 by 10, so its aspect is 1.
    EXPECT_EQ(table.GetGlyph(66)._rect, core::rect(30, 0, 40, 10));
    EXPECT_FLOAT_EQ(table.GetGlyph(66)._aspect, 1.0f);
    EXPECT_FALSE(table.HasGlyph(66));
    EXPECT_EQ(table.GetGlyph(5000)._rect, core::rect(30, 0, 40, 10));
    EXPECT_FALSE(table.HasGlyph(5000));
    EXPECT_EQ(table.GetGlyph(65)._rect, core::rect(0, 0, 10, 20));
    EXPECT_EQ(table.GetGlyph(2000)._rect, core::rect(0, 0, 20, 20));

    // A glyph removed later falls back to the current default.
    table.SetGlyph(65, glyph(0, 0, 10, 0));
    // An invalid rectangle set over a stored code clears that code.
    EXPECT_EQ(table.GetGlyph(65)._rect, core::rect(30, 0, 40, 10));
    table.SetGlyph(2000, glyph(0, 0, 10, 0));
    EXPECT_FALSE(table.HasGlyph(2000));
}

TEST(FontGlyphTable, CopiesKeepGlyphsAndDefault)
{
    SFontGlyphTable table;
    table._tracking = 2.0f;
    table.SetGlyph(300, glyph(0, 0, 10, 10));
    table.SetDefaultGlyph(glyph(0, 0, 5, 10));
    SFontGlyphTable copy;
    copy = table;
    EXPECT_EQ(copy._tracking, 2.0f);
    EXPECT_TRUE(copy.HasGlyph(300));
    // Both a code below 256 and a code above it get the copied default.
    EXPECT_EQ(copy.GetGlyph(7)._rect, core::rect(0, 0, 5, 10));
    EXPECT_EQ(copy.GetGlyph(9999)._rect, core::rect(0, 0, 5, 10));
}

/*
 * Tests the font cache: reading Font scripts into glyph tables, the defaults and warnings for
 * incomplete fonts, fetching font textures through the texture cache only when asked, and
 * replacing a table when a later script defines the alias again. The fixture gives the test device
 * the image sizes the scripts name. Its Load helper writes fonts.xml, loads it and returns one
 * alias's table.
 */
#include "cache_fixture.h"
#include "resources/caches/impl/font_cache_impl.h"

#include <fstream>
#include <sstream>

using namespace ovra;
using namespace ovra::resources_impl;

class FontCache : public CacheTest {
protected:
    FontCache()
    {
        // These are the images the test device answers texture loads with; their names match the
        // texture attributes in the scripts below.
        _device.images = {{"font.png", {256, 128}, {256, 128}},
                          {"dejavu20.png", {256, 256}, {256, 256}}};
    }

    const SFontGlyphTable& Load(const std::string& fonts, const char* alias = "f")
    {
        WriteScript("fonts.xml", fonts);
        _fonts.LoadScript("fonts.xml");
        return _fonts.GetFont(alias);
    }

    CTextureCache _textures{"", false, XmlHandle()};
    CFontCache _fonts{"", false, XmlHandle(), Handle<ITextureCache>(&_textures)};
};

TEST_F(FontCache, GeneratedDejaVuFontLoads)
{
    // Copies the generated font description from the test data folder into the current folder,
    // where the cache reads scripts.
    std::ifstream file(std::string(OVRA_TEST_DATA_DIR) + "/text/dejavu20.xml");
    std::stringstream text;
    text << file.rdbuf();
    Write("dejavu20.xml", text.str());
    _fonts.LoadScript("dejavu20.xml");
    const SFontGlyphTable& font = _fonts.GetFont("dejavu20");

    ASSERT_TRUE(font._texture);
    EXPECT_EQ(font._texture->GetName(), "dejavu20.png");
    EXPECT_EQ(font._tracking, 0.0f);
    EXPECT_EQ(font._spacing, 1.0f);
    EXPECT_EQ(font.GetGlyph('A')._rect, core::rect(111, 21, 123, 41));
    // The A rectangle is 12 wide and 20 high, so its aspect is 12 / 20 = 0.6.
    EXPECT_FLOAT_EQ(font.GetGlyph('A')._aspect, 12.0f / 20.0f);
    EXPECT_TRUE(font.HasGlyph(0x20AC));
    EXPECT_EQ(font.GetGlyph(0x20AC)._rect, core::rect(78, 84, 89, 104));
    // Unknown codes, direct or mapped, show the question mark.
    const core::rect question(83, 21, 92, 41);
    EXPECT_EQ(font.GetGlyph('?')._rect, question);
    // Code 200 is below 256 but not defined, so it also gets the question mark.
    EXPECT_EQ(font.GetGlyph(200)._rect, question);
    EXPECT_EQ(font.GetGlyph(0x4E2D)._rect, question);
    EXPECT_FALSE(font.HasGlyph(0x4E2D));
}

TEST_F(FontCache, LettersAreClosedByTheNextLetterOrTheLineEnd)
{
    const SFontGlyphTable& font = Load(
        "<Font alias=\"f\" texture=\"font.png\" unknown_letter=\"0x3f\">"
        "<Line y_top=\"5\" y_bottom=\"25\" x_right=\"17\">"
        "<Letter ascii=\"65\" pos_x=\"0\"/><Letter ascii=\"66\" pos_x=\"10\"/></Line>"
        "<Line y_top=\"30\" y_bottom=\"50\" x_right=\"40\">"
        "<Letter char=\"?\" pos_x=\"0\"/><Letter ascii=\"0\" char=\"\" pos_x=\"8\"/>"
        "<Letter ascii=\"1025\" pos_x=\"20\"/></Line>"
        "<Line y_top=\"0\" y_bottom=\"0\" x_right=\"40\"><Letter ascii=\"67\" pos_x=\"0\"/></Line>"
        "</Font>");
    // A letter ends one pixel before the next letter's pos_x, and the last letter on a line ends
    // at x_right. A runs from 0 to 9 because B starts at 10; B runs from 10 to x_right 17.
    EXPECT_EQ(font.GetGlyph(65)._rect, core::rect(0, 5, 9, 25));
    EXPECT_EQ(font.GetGlyph(66)._rect, core::rect(10, 5, 17, 25));
    // A letter of code 0 only closes the one before it.
    EXPECT_EQ(font.GetGlyph('?')._rect, core::rect(0, 30, 7, 50));
    EXPECT_EQ(font.GetGlyph(1025)._rect, core::rect(20, 30, 40, 50));
    EXPECT_TRUE(font.HasGlyph(1025));
    // A band with bottom 0 stores nothing: C shows the unknown letter.
    EXPECT_FALSE(font.HasGlyph(67));
    // unknown_letter 0x3f names '?', so a code that is not stored gets its rectangle (0, 30, 7,
    // 50).
    EXPECT_EQ(font.GetGlyph(67)._rect, core::rect(0, 30, 7, 50));
    EXPECT_EQ(font.GetGlyph(3000)._rect, core::rect(0, 30, 7, 50));
    // This script sets no tracking or spacing, yet the values are 1 and 0, not the 0 and 1 of an
    // empty table.
    EXPECT_EQ(font._tracking, 1.0f);
    EXPECT_EQ(font._spacing, 0.0f);
}

TEST_F(FontCache, MissingPiecesAreReported)
{
    Load("<Font alias=\"plain\" texture=\"font.png\" tracking=\"2\" spacing=\"1.5\">"
         "<Line y_top=\"0\" y_bottom=\"10\" x_right=\"9\"><Letter ascii=\"65\" pos_x=\"0\"/></Line>"
         "</Font>"
         "<Font alias=\"bare\"><Line y_top=\"0\" y_bottom=\"10\" x_right=\"9\">"
         "<Letter ascii=\"65\" pos_x=\"0\"/></Line></Font>");
    EXPECT_TRUE(_log.HasWarning("Error: font bare texture not defined."));
    // The missing unknown letter is checked at log kind 3.
    EXPECT_TRUE(_log.Has(3, "Warning: font plain unknown symbol not defined."));

    const SFontGlyphTable& plain = _fonts.GetFont("plain");
    EXPECT_EQ(plain._tracking, 2.0f);
    EXPECT_EQ(plain._spacing, 1.5f);
    // Plain has no unknown letter, so the undefined code 66 gets an empty default with aspect 0.
    EXPECT_EQ(plain.GetGlyph(66)._aspect, 0.0f);

    // A font without a texture, an absent alias, an empty alias and null all give an empty table
    // with tracking 0 and spacing 1.
    for (const char* alias : {"bare", "nothing", "", static_cast<const char*>(nullptr)}) {
        const SFontGlyphTable& empty = _fonts.GetFont(alias);
        EXPECT_FALSE(empty._texture);
        EXPECT_EQ(empty._tracking, 0.0f);
        EXPECT_EQ(empty._spacing, 1.0f);
        EXPECT_FALSE(empty.HasGlyph(65));
    }
}

TEST_F(FontCache, TexturesAreFetchedOnDemandAndRetried)
{
    WriteScript("fonts.xml", "<Font alias=\"f\" texture=\"font.png\"/>"
                             "<Font alias=\"lost\" texture=\"lost.png\"/>");
    _fonts.LoadScript("fonts.xml");
    EXPECT_EQ(_device.LoadsOf("font.png"), 0);
    // LoadResources returns false for a path that was never loaded. It matches a loaded path
    // regardless of case and loads that script's font textures.
    EXPECT_FALSE(_fonts.LoadResources("other.xml"));
    EXPECT_TRUE(_fonts.LoadResources("Fonts.XML"));
    EXPECT_EQ(_device.LoadsOf("font.png"), 1);
    EXPECT_TRUE(_fonts.GetFont("f")._texture);
    // The loaded texture is kept, so GetFont makes no second load.
    EXPECT_EQ(_device.LoadsOf("font.png"), 1);

    const int before = _device.LoadsOf("lost.png");
    EXPECT_FALSE(_fonts.GetFont("lost")._texture);
    EXPECT_FALSE(_fonts.GetFont("lost")._texture);
    // A texture that could not be loaded is requested again on each GetFont, one load per call.
    EXPECT_EQ(_device.LoadsOf("lost.png"), before + 2);
}

TEST_F(FontCache, ReloadReplacesTheWholeTable)
{
    Load("<Font alias=\"f\" texture=\"font.png\" unknown_letter=\"65\">"
         "<Line y_top=\"0\" y_bottom=\"10\" x_right=\"9\"><Letter ascii=\"65\" pos_x=\"0\"/></Line>"
         "</Font>");
    WriteScript("more.xml", "<Font alias=\"f\" texture=\"font.png\">"
                            "<Line y_top=\"0\" y_bottom=\"10\" x_right=\"19\">"
                            "<Letter ascii=\"66\" pos_x=\"10\"/></Line></Font>");
    _fonts.LoadScript("more.xml");
    const SFontGlyphTable& font = _fonts.GetFont("f");
    // The later script replaces f as a whole, so A is gone. With no unknown_letter in the new
    // definition, the fallback has aspect 0.
    EXPECT_FALSE(font.HasGlyph(65));
    EXPECT_EQ(font.GetGlyph(65)._aspect, 0.0f);
    EXPECT_TRUE(font.HasGlyph(66));
    EXPECT_TRUE(_fonts.UnloadScript("more.xml"));
    // Unloading the script that defined f last leaves f without a texture instead of restoring the
    // fonts.xml version.
    EXPECT_FALSE(_fonts.GetFont("f")._texture);
}

/*
 * Tests of the button-kind parsers, which read GUI XML elements into description structs: mode
 * words, border sprites, panels, glyphs and buttons. Elements are parsed through test::read.
 * test::crush_of captures the fatal report raised for malformed data, whose text names the failed
 * check plus the kind and file it came from. Buttons take mode, size and sounds from a nested
 * Glyph unless their own attributes or Sound element replace them.
 */
#include "read_kind.h"
#include "utils/gui_parsers/button_kind_parsers.h"

#include <gtest/gtest.h>

using namespace ovra;
using test::crush_of;
using test::read;

namespace {

TEST(GuiButtonKinds, ModeWords)
{
    // Words are case-sensitive. An empty word means CLICK and succeeds, while an unknown word
    // returns false.
    const std::tuple<const char*, int, bool> cases[] = {
        {"", BUTTON_MODE_CLICK, true},   {"CLICK", BUTTON_MODE_CLICK, true},
        {"LOCK", BUTTON_MODE_LOCK, true}, {"RADIO", BUTTON_MODE_RADIO, true},
        {"lock", BUTTON_MODE_CLICK, false}, {"PUSH", BUTTON_MODE_CLICK, false},
    };
    for (const auto& [word, mode, known] : cases) {
        // Starting at 7 shows out is overwritten with CLICK even when the word is refused.
        int out = 7;
        EXPECT_EQ(ParseButtonMode(out, word), known) << word;
        EXPECT_EQ(out, mode) << word;
    }
}

TEST(GuiButtonKinds, BorderSizeAndFlags)
{
    struct Case {
        const char* attributes;
        float width, height;
        int flags;
    };
    // tex_rect accepts commas or spaces and takes its size from the last two numbers. A width
    // attribute overrides that width, a three-number rect gives no size, and flips accept "true",
    // "1" and "TRUE".
    const Case cases[] = {
        {R"(tex_rect="10, 20, 30, 5")", 30, 5, 0},
        {R"(tex_rect="10 20 30 5" width="12")", 12, 5, 0},
        {R"(tex_rect="10,20,30" h_flip="true" v_flip="1")", 0, 0, BORDER_H_FLIP | BORDER_V_FLIP},
        {R"(v_flip="TRUE")", 0, 0, BORDER_V_FLIP},
    };
    for (const Case& c : cases) {
        const SGuiBorderSprite border =
            read(ParseBorderSprite, std::string("<Top ") + c.attributes + "/>");
        EXPECT_EQ(border._width, c.width) << c.attributes;
        EXPECT_EQ(border._height, c.height) << c.attributes;
        EXPECT_EQ(border._flags, c.flags) << c.attributes;
    }
    const SGuiBorderSprite border = read(ParseBorderSprite, R"(<Top tex_rect="10, 20, 30, 5"/>)");
    // tex_rect is x, y, width, height, so the right edge is 10 + 30 = 40 and the bottom is 20 + 5
    // = 25.
    EXPECT_EQ(border._tex_rect.right, 40.0f);
    EXPECT_EQ(border._tex_rect.bottom, 25.0f);
}

TEST(GuiButtonKinds, PanelReadsEdgesCornersGlassAndSound)
{
    const SGuiPanelDesc panel = read(ParsePanelDesc, R"(
        <Panel texture="gui/frame.png">
          <Borders><Top tex_rect="0,0,8,2"/><Left tex_rect="0,2,2,8" h_flip="1"/></Borders>
          <Corners><BottomRight tex_rect="8,8,4,4" offset="-1, -2"/></Corners>
          <Glass tex_rect="2,2,6,6" margins="1, 2, 3, 4" tiled="true"/>
          <Sound open="whoosh"/>
        </Panel>)");
    EXPECT_EQ(panel._texture, "gui/frame.png");
    // Parsing only records the texture name; no texture object is loaded.
    EXPECT_FALSE(panel._texture_ptr);
    EXPECT_EQ(panel._top._width, 8.0f);
    EXPECT_EQ(panel._left._flags, BORDER_H_FLIP);
    EXPECT_EQ(panel._bottom._tex_rect.GetWidth(), 0.0f) << "a missing edge stays empty";
    EXPECT_EQ(panel._bottom_right._offset, (core::point{-1, -2}));
    EXPECT_EQ(panel._bottom_right._height, 4.0f);
    // An absent corner keeps zero size.
    EXPECT_EQ(panel._top_left._width, 0.0f);
    // Glass rect 2,2,6,6 gives a right edge of 2 + 6 = 8.
    EXPECT_EQ(panel._glass_rect.right, 8.0f);
    EXPECT_EQ(panel._glass_margins.left, 1.0f);
    EXPECT_EQ(panel._glass_margins.bottom, 4.0f);
    EXPECT_TRUE(panel._glass_tiled);
    EXPECT_EQ(panel._open_sound, "whoosh");
}

TEST(GuiButtonKinds, GlyphReadsSpritesModeAndSounds)
{
    const SGuiGlyphDesc glyph = read(ParseGlyphDesc, R"(
        <Glyph width="64" height="32" mode="RADIO">
          <Sprite normal="n" hover="h" pressed="p" disabled="d" focus="f"/>
          <Sound hover="tick" pressed="clack"/>
        </Glyph>)");
    EXPECT_EQ(glyph._width, 64.0f);
    EXPECT_EQ(glyph._height, 32.0f);
    EXPECT_EQ(glyph._mode, BUTTON_MODE_RADIO);
    EXPECT_EQ(glyph._normal_sprite + glyph._hover_sprite + glyph._pressed_sprite +
                  glyph._disabled_sprite + glyph._focus_sprite,
              "nhpdf");
    EXPECT_EQ(glyph._hover_sound, "tick");
    EXPECT_EQ(glyph._pressed_sound, "clack");
}

// Only broken data fails these checks: the report is fatal and names the file and the kind.
TEST(GuiButtonKinds, GlyphWithoutItsSpriteIsFatal)
{
    const SGuiKindOrigin origin{"settings/controls.xml", "ok_button"};
    // A glyph with no Sprite element fails the sprite_node check. A Sprite without normal fails
    // the next check, also when the glyph is nested in a Button.
    EXPECT_EQ(crush_of(ParseGlyphDesc, "<Glyph/>", origin),
              "sprite_node.IsValid() (kind 'ok_button' in 'settings/controls.xml')");
    EXPECT_EQ(crush_of(ParseGlyphDesc, R"(<Glyph><Sprite hover="h"/></Glyph>)", origin),
              "!desc.normal_sprite.empty() (kind 'ok_button' in 'settings/controls.xml')");
    EXPECT_EQ(crush_of(ParseButtonDesc, R"(<Button><Glyph><Sprite/></Glyph></Button>)", origin),
              "!desc.normal_sprite.empty() (kind 'ok_button' in 'settings/controls.xml')");
    // Without an origin the element's own kind or id names it.
    EXPECT_EQ(crush_of(ParseGlyphDesc, R"(<Control id="close"/>)"),
              "sprite_node.IsValid() (kind 'close' in '')");
}

constexpr const char* glyph_64x32 =
    R"(<Glyph width="64" height="32" mode="LOCK"><Sprite normal="n"/>
         <Sound hover="g_hover" pressed="g_press"/></Glyph>)";

TEST(GuiButtonKinds, ButtonTakesModeSoundsAndSizeFromItsGlyph)
{
    struct Case {
        const char* attributes;
        const char* sound;
        int mode;
        float width, height;
        const char* hover_sound;
    };
    // With no mode attribute the glyph's LOCK is kept, but mode="" is read as CLICK. A button
    // width replaces the glyph size, leaving height 0 rather than 32. Any Sound element replaces
    // the glyph's sounds, and an empty one clears them.
    const Case cases[] = {
        {"", "", BUTTON_MODE_LOCK, 64, 32, "g_hover"},
        {R"(mode="")", "", BUTTON_MODE_CLICK, 64, 32, "g_hover"},
        {R"(mode="RADIO" width="100")", "", BUTTON_MODE_RADIO, 100, 0, "g_hover"},
        {"", "<Sound/>", BUTTON_MODE_LOCK, 64, 32, ""},
        {"", R"(<Sound hover="b_hover"/>)", BUTTON_MODE_LOCK, 64, 32, "b_hover"},
    };
    for (const Case& c : cases) {
        const SGuiButtonDesc button =
            read(ParseButtonDesc, std::string("<Button ") + c.attributes + ">" + glyph_64x32 +
                                      c.sound + "</Button>");
        const std::string label = std::string(c.attributes) + c.sound;
        EXPECT_TRUE(button._has_glyph) << label;
        EXPECT_EQ(button._mode, c.mode) << label;
        EXPECT_EQ(button._width, c.width) << label;
        EXPECT_EQ(button._height, c.height) << label;
        EXPECT_EQ(button._hover_sound, c.hover_sound) << label;
    }
}

TEST(GuiButtonKinds, ButtonPartsAndCaptionColours)
{
    const SGuiButtonDesc button = read(ParseButtonDesc, R"(
        <Button color_ani_steps="5">
          <Panel texture="frame" offset="1, 2"/>
          <Caption string="OK" style="big" angle="10" offset="3, 4">
            <Color hover="ffff0000" pressed="0xff00ff00"/>
          </Caption>
          <Caption2 string="Cancel"/>
        </Button>)");
    EXPECT_TRUE(button._has_panel);
    EXPECT_EQ(button._panel._texture, "frame");
    EXPECT_EQ(button._panel_offset, (core::point{1, 2}));
    EXPECT_FALSE(button._has_glyph);
    // Without a glyph the mode stays CLICK.
    EXPECT_EQ(button._mode, BUTTON_MODE_CLICK);
    EXPECT_EQ(button._color_ani_steps, 5);

    EXPECT_TRUE(button._has_caption);
    EXPECT_EQ(button._caption._string, "OK");
    EXPECT_EQ(button._caption._style, "big");
    EXPECT_EQ(button._caption._angle, 10.0f);
    EXPECT_EQ(button._caption_offset, (core::point{3, 4}));
    // Colours parse as hex with or without a 0x prefix.
    EXPECT_EQ(button._caption_hover_color, 0xffff0000u);
    EXPECT_EQ(button._caption_pressed_color, 0xff00ff00u);
    // The disabled colour defaults to 0xff808080, while hover and pressed default to 0, as
    // caption2 shows.
    EXPECT_EQ(button._caption_disabled_color, 0xff808080u);

    EXPECT_TRUE(button._has_caption2);
    EXPECT_EQ(button._caption2._string, "Cancel");
    EXPECT_EQ(button._caption2_hover_color, 0u);
    EXPECT_EQ(button._caption2_pressed_color, 0u);
    EXPECT_EQ(button._caption2_disabled_color, 0xff808080u);

    const SGuiButtonDesc bare = read(ParseButtonDesc, "<Button/>");
    EXPECT_FALSE(bare._has_panel || bare._has_caption || bare._has_caption2);
    EXPECT_EQ(bare._caption_disabled_color, 0xff808080u);
    // Colour animation steps default to 20.
    EXPECT_EQ(bare._color_ani_steps, 20);
}

} // namespace

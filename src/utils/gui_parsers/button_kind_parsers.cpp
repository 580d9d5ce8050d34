/*
 * Reads GUI button kinds from XML into description structs. Each parser starts from the values
 * already in the struct and overwrites only what the node gives, so callers preset defaults.
 * ParseButtonDesc builds on ParsePanelDesc, ParseGlyphAt and ParseCaption, and lets a glyph supply
 * the mode, sounds and size the button leaves out. RequireKindData checks the data a glyph needs
 * and is given the kind's origin.
 */
#include "utils/gui_parsers/button_kind_parsers.h"

#include "utils/gui_parsers/kind_check.h"
#include "utils/gui_parsers/part_readers.h"
#include "xml/label_desc_parser.h"

namespace ovra {
namespace {

using gui_parsers_impl::ParseGlyphAt;
using gui_parsers_impl::RequireKindData;

void SetFlag(int& flags, int bit, bool on) { flags = on ? flags | bit : flags & ~bit; }

// A caption's label, offset and colours; a caption without "Color" has the default colours.
void ParseCaption(const CXmlNode& node, bool& has, core::point& offset, LabelDesc& label,
                  uint32_t& hover, uint32_t& pressed, uint32_t& disabled)
{
    // The colours are reset before the presence check, so an absent caption gets hover and pressed
    // 0 and the default disabled colour; its label and offset stay as they were.
    has = node.IsValid();
    hover = 0;
    pressed = 0;
    disabled = CAPTION_DISABLED_COLOR;
    if (!has)
        return;
    ParseLabelDesc(label, node);
    // The offset keeps its preset value when the attribute is missing.
    offset = node.GetPoint("offset", offset);
    const CXmlNode color = node.SelectNode("Color");
    if (!color.IsValid())
        return;
    hover = color.GetHex("hover", 0);
    pressed = color.GetHex("pressed", 0);
    disabled = color.GetHex("disabled", CAPTION_DISABLED_COLOR);
}

} // namespace

bool ParseButtonMode(int& mode, const std::string& word)
{
    // Words are matched exactly, so "click" in lower case is unknown.
    if (word.empty() || word == "CLICK")
        mode = BUTTON_MODE_CLICK;
    else if (word == "LOCK")
        mode = BUTTON_MODE_LOCK;
    else if (word == "RADIO")
        mode = BUTTON_MODE_RADIO;
    else {
        // An unknown word still sets a click button but returns false.
        mode = BUTTON_MODE_CLICK;
        return false;
    }
    return true;
}

void ParseBorderSprite(const CXmlNode& node, SGuiBorderSprite& desc)
{
    desc._tex_rect = node.GetRect("tex_rect", desc._tex_rect);
    // Each flip uses its current bit as the default, so a missing attribute leaves it unchanged.
    SetFlag(desc._flags, BORDER_H_FLIP, node.GetBool("h_flip", desc._flags & BORDER_H_FLIP));
    SetFlag(desc._flags, BORDER_V_FLIP, node.GetBool("v_flip", desc._flags & BORDER_V_FLIP));
    // Missing sizes fall back to the texture rectangle's size, not to the previous width and
    // height; for example, a tex_rect 32 wide and no width gives 32.
    desc._width = node.GetFloat("width", desc._tex_rect.GetWidth());
    desc._height = node.GetFloat("height", desc._tex_rect.GetHeight());
}

void ParseCornerSprite(const CXmlNode& node, SGuiCornerSprite& desc)
{
    ParseBorderSprite(node, desc);
    // A corner is a border sprite plus an offset.
    desc._offset = node.GetPoint("offset", desc._offset);
}

void ParsePanelDesc(const CXmlNode& node, SGuiPanelDesc& desc)
{
    desc._texture = node.GetString("texture", desc._texture.c_str());

    const CXmlNode borders = node.SelectNode("Borders");
    ParseBorderSprite(borders.SelectNode("Top"), desc._top);
    ParseBorderSprite(borders.SelectNode("Bottom"), desc._bottom);
    ParseBorderSprite(borders.SelectNode("Right"), desc._right);
    ParseBorderSprite(borders.SelectNode("Left"), desc._left);

    const CXmlNode corners = node.SelectNode("Corners");
    ParseCornerSprite(corners.SelectNode("TopLeft"), desc._top_left);
    ParseCornerSprite(corners.SelectNode("TopRight"), desc._top_right);
    ParseCornerSprite(corners.SelectNode("BottomLeft"), desc._bottom_left);
    ParseCornerSprite(corners.SelectNode("BottomRight"), desc._bottom_right);

    const CXmlNode glass = node.SelectNode("Glass");
    desc._glass_rect = glass.GetRect("tex_rect", desc._glass_rect);
    std::string margins;
    // The margins change only when the attribute is present.
    if (glass.ReadString("margins", margins, ""))
        desc._glass_margins = core::parse_margins(margins);
    desc._glass_tiled = glass.GetBool("tiled", desc._glass_tiled);

    desc._open_sound = node.SelectNode("Sound").GetString("open", desc._open_sound.c_str());
}

void ParseGlyphDesc(const CXmlNode& node, SGuiGlyphDesc& desc, const SGuiKindOrigin& origin)
{
    desc._width = node.GetFloat("width", desc._width);
    desc._height = node.GetFloat("height", desc._height);
    // A mode word that ParseButtonMode does not know leaves a click glyph.
    ParseButtonMode(desc._mode, node.GetString("mode"));

    const CXmlNode sprite_node = node.SelectNode("Sprite");
    // A glyph needs a Sprite child and a non-empty normal sprite; each check goes to
    // RequireKindData with its condition text.
    RequireKindData(sprite_node.IsValid(), "sprite_node.IsValid()", node, origin);
    desc._normal_sprite = sprite_node.GetString("normal", desc._normal_sprite.c_str());
    desc._disabled_sprite = sprite_node.GetString("disabled", desc._disabled_sprite.c_str());
    desc._hover_sprite = sprite_node.GetString("hover", desc._hover_sprite.c_str());
    desc._pressed_sprite = sprite_node.GetString("pressed", desc._pressed_sprite.c_str());
    desc._focus_sprite = sprite_node.GetString("focus", desc._focus_sprite.c_str());
    RequireKindData(!desc._normal_sprite.empty(), "!desc.normal_sprite.empty()", node, origin);

    const CXmlNode sound = node.SelectNode("Sound");
    desc._hover_sound = sound.GetString("hover", desc._hover_sound.c_str());
    desc._pressed_sound = sound.GetString("pressed", desc._pressed_sound.c_str());
}

void ParseButtonDesc(const CXmlNode& node, SGuiButtonDesc& desc, const SGuiKindOrigin& origin)
{
    desc._height = node.GetFloat("height", desc._height);
    desc._width = node.GetFloat("width", desc._width);
    desc._color_ani_steps = node.GetInt("color_ani_steps", desc._color_ani_steps);

    const CXmlNode panel = node.SelectNode("Panel");
    desc._has_panel = panel.IsValid();
    if (desc._has_panel) {
        ParsePanelDesc(panel, desc._panel);
        // The panel offset is read only when a Panel child exists.
        desc._panel_offset = panel.GetPoint("offset", desc._panel_offset);
    }

    // ParseGlyphAt's result records whether the button has a glyph.
    desc._has_glyph =
        ParseGlyphAt(node.SelectNode("Glyph"), desc._glyph, desc._glyph_offset, origin);

    // An empty "mode" still counts as given: it makes a click button over a latching glyph.
    std::string mode;
    if (node.ReadString("mode", mode, ""))
        ParseButtonMode(desc._mode, mode);
    else
        desc._mode = desc._has_glyph ? desc._glyph._mode : BUTTON_MODE_CLICK;

    ParseCaption(node.SelectNode("Caption"), desc._has_caption, desc._caption_offset,
                 desc._caption, desc._caption_hover_color, desc._caption_pressed_color,
                 desc._caption_disabled_color);
    // The second caption follows the same rules as the first.
    ParseCaption(node.SelectNode("Caption2"), desc._has_caption2, desc._caption2_offset,
                 desc._caption2, desc._caption2_hover_color, desc._caption2_pressed_color,
                 desc._caption2_disabled_color);

    const CXmlNode sound = node.SelectNode("Sound");
    if (sound.IsValid()) {
        desc._hover_sound = sound.GetString("hover", desc._hover_sound.c_str());
        desc._pressed_sound = sound.GetString("pressed", desc._pressed_sound.c_str());
    } else if (desc._has_glyph) {
        desc._hover_sound = desc._glyph._hover_sound;
        desc._pressed_sound = desc._glyph._pressed_sound;
    }

    // The glyph's size is taken only when both button sizes are 0 after parsing; if either size is
    // given, both are kept.
    if (desc._has_glyph && desc._width == 0.0f && desc._height == 0.0f) {
        desc._width = desc._glyph._width;
        desc._height = desc._glyph._height;
    }
}

} // namespace ovra

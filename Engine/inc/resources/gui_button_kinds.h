#pragma once

#include "core/geometry.h"
#include "core/parsers.h"
#include "core/ref_ptr.h"
#include "kernel/texture.h"

#include <cstdint>
#include <string>

namespace ovra {

// How a button answers clicks.
enum EGuiButtonMode : int {
    BUTTON_MODE_CLICK = 0,
    BUTTON_MODE_LOCK = 2,  // one click puts it down, the next puts it up
    BUTTON_MODE_RADIO = 3, // a click puts it down; only code puts it up again
};

// Bits of SGuiBorderSprite::_flags.
enum EGuiBorderFlags : int {
    BORDER_H_FLIP = 1,
    BORDER_V_FLIP = 2,
};

// One straight edge of a panel frame: a piece of the panel's texture.
struct SGuiBorderSprite {
    core::rect _tex_rect;
    int _flags = 0; // EGuiBorderFlags
    float _width = 0.0f;
    float _height = 0.0f;
};

// One corner of a panel frame, drawn at _offset from its corner of the panel.
struct SGuiCornerSprite : SGuiBorderSprite {
    core::point _offset;
};

// A nine-part framed panel: four edges, four corners and the glass inside, all from one
// texture.
struct SGuiPanelDesc {
    std::string _texture; // texture alias or file
    // Resolved by the GUI kinds cache on the first request; readers never fill it.
    core::ref_ptr<ITexture> _texture_ptr;
    core::rect _glass_rect;
    core::rect _glass_margins; // left, top, right and bottom distances
    bool _glass_tiled = false;
    SGuiBorderSprite _top, _bottom, _left, _right;
    SGuiCornerSprite _top_left, _top_right, _bottom_left, _bottom_right;
    std::string _open_sound;
};

// A button face: one sprite per visual state.
struct SGuiGlyphDesc {
    float _width = 0.0f;
    float _height = 0.0f;
    int _mode = BUTTON_MODE_CLICK;
    std::string _hover_sound;
    std::string _pressed_sound;
    std::string _normal_sprite; // never empty in a record that was read
    std::string _hover_sprite;  // the other states: empty means none
    std::string _pressed_sprite;
    std::string _disabled_sprite;
    std::string _focus_sprite;
};

// The colour a caption takes in the disabled state unless its kind names one.
inline constexpr uint32_t CAPTION_DISABLED_COLOR = 0xff808080u;

// A button made of an optional panel, glyph and two captions.
struct SGuiButtonDesc {
    float _width = 0.0f;
    float _height = 0.0f;
    int _mode = BUTTON_MODE_CLICK;
    std::string _hover_sound;
    std::string _pressed_sound;

    bool _has_panel = false;
    core::point _panel_offset;
    SGuiPanelDesc _panel;

    bool _has_glyph = false;
    core::point _glyph_offset;
    SGuiGlyphDesc _glyph;

    bool _has_caption = false;
    core::point _caption_offset;
    LabelDesc _caption;
    uint32_t _caption_hover_color = 0;
    uint32_t _caption_pressed_color = 0;
    uint32_t _caption_disabled_color = CAPTION_DISABLED_COLOR;

    bool _has_caption2 = false;
    core::point _caption2_offset;
    LabelDesc _caption2;
    uint32_t _caption2_hover_color = 0;
    uint32_t _caption2_pressed_color = 0;
    uint32_t _caption2_disabled_color = CAPTION_DISABLED_COLOR;

    int _color_ani_steps = 20; // steps of a caption's colour change between states
};

} // namespace ovra

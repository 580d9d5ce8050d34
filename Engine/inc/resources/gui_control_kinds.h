#pragma once

#include "resources/gui_button_kinds.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace ovra {

struct SGuiOffsetGlyph : SGuiGlyphDesc {
    core::point _offset;
};

// A back, two arrow glyphs and a thumb glyph.
struct SGuiTrackBarDesc {
    bool _vertical = false; // top to bottom instead of left to right
    float _width = 0.0f;
    float _height = 0.0f;

    bool _has_back = false;
    std::string _back_sprite;
    float _back_width = 0.0f;
    float _back_height = 0.0f;
    core::point _back_margin;
    core::point _back_offset;
    bool _back_tiled = false;

    bool _has_arrows = false;      // both arrows were read
    SGuiOffsetGlyph _first_arrow;  // left, or top of a vertical bar
    SGuiOffsetGlyph _second_arrow; // right, or bottom of a vertical bar

    bool _has_thumb = false;
    SGuiGlyphDesc _thumb;
    core::point _thumb_margin;
    core::point _thumb_offset;
};

enum EGuiProgressBarType : int {
    PROGRESS_LINEAR = 0,
    PROGRESS_DISCRETE_SINGLE = 1,
    PROGRESS_DISCRETE_MULTIPLE = 2,
    PROGRESS_MULTI_IMAGE = 3,
};

// One piece of a discrete progress bar.
struct SGuiProgressDiscrete {
    std::string _sprite;
    float _width = 0.0f;
    float _height = 0.0f;
    core::point _offset;
};

struct SGuiProgressBarDesc {
    int _type = PROGRESS_LINEAR; // EGuiProgressBarType
    bool _vertical = false;
    float _width = 0.0f;
    float _height = 0.0f;
    float _fill_speed = 0.0f;
    std::vector<SGuiProgressDiscrete> _discretes; // in document order

    // A sprite or particle emitter shown with the fill, sized by stages of percent.
    bool _has_crest = false;
    std::string _crest_sprite; // a sprite alias, or a particle effect for an emitter crest
    bool _crest_is_emitter = false;
    float _crest_width = 0.0f;
    float _crest_height = 0.0f;
    core::point _crest_offset;
    std::map<int, core::point> _crest_sizes; // percent -> (width, height)

    bool _has_colors = false; // _colors is not empty
    std::map<int, uint32_t> _colors; // percent -> fill colour
};

struct SGuiCheckBoxPart {
    std::string _sprite;
    float _width = 0.0f;
    float _height = 0.0f;
    core::point _offset;
};

struct SGuiCheckBoxDesc {
    SGuiCheckBoxPart _box;
    SGuiCheckBoxPart _check; // the check mark
    std::string _hover_sound;
    std::string _pressed_sound;
};

// One numbered state of an indicator: an icon, a text and a progress bar, each optional.
struct SGuiIndicatorState {
    core::point _offset;

    bool _has_text = false;
    LabelDesc _text;
    core::point _text_offset;
    float _wind_speed = 0.0f;
    float _wind_time = 0.0f;

    bool _has_icon = false;
    std::string _icon_sprite;
    core::point _icon_offset;
    float _icon_width = 0.0f;
    float _icon_height = 0.0f;

    bool _has_progress_bar = false;
    std::string _progress_bar_kind; // looked up in the GUI kinds cache by the control
    core::point _progress_bar_offset;
    float _progress_bar_width = 0.0f;
    float _progress_bar_height = 0.0f;

    bool _visible_when_zero = true;
    bool _defined = false; // a "State" element set this state
};

struct SGuiIndicatorDesc {
    std::vector<SGuiIndicatorState> _states; // by state number from 0
};

} // namespace ovra

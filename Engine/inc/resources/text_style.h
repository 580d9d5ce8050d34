#pragma once

#include "core/geometry.h"

#include <cstdint>
#include <string>

namespace ovra {

// How a text is drawn. Alignment codes are those of ParseAlign: LEFT 0, TOP 1, CENTER 2,
// RIGHT 3, BOTTOM 4.
struct STextStyle {
    int32_t _font = 0;              // index of the font in the locale
    float _height = 12.0f;          // glyph height in pixels, also the line height
    uint32_t _color = 0xFFFFFFFFu;  // ARGB
    int32_t _render_state = 1;
    float _z_order = 0.5f;
    float _tracking = 0.0f;         // extra advance after each glyph
    float _spacing = 1.0f;          // line advance in multiples of the height
    int32_t _h_align = 0;
    int32_t _v_align = 1;
    bool _shadow = false;
    uint32_t _shadow_color = 0xFFFFFFFFu;
    core::point _shadow_offset{1.0f, 1.0f};
};

// A string of a locale: its alias, its UTF-8 text as written (possibly with parameter
// markers) and its fully resolved style.
struct SLabelText {
    std::string _alias;
    std::string _text;
    STextStyle _style;
};

} // namespace ovra

#pragma once

#include "core/geometry.h"
#include "resources/font_glyph_table.h"
#include "resources/text_style.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ovra::label_impl {

// A text style's alignment codes, horizontal and vertical alike.
constexpr int align_left = 0;
constexpr int align_top = 1;
constexpr int align_center = 2;
constexpr int align_right = 3;
constexpr int align_bottom = 4;

// One drawn quad of a label. _quad is in label space (x right, y down from the anchor,
// unscaled); _scaled and _turned follow the label's scale and angle.
struct SLabelGlyph {
    uint32_t _code = 0;
    core::rect _source; // texels
    core::rect _quad;
    core::rect _scaled;
    core::point _turned[4];
};

struct SLabelLayout {
    // With a shadow each character has two records, the shadow's first.
    std::vector<SLabelGlyph> _glyphs;
    float _widest = 0.0f;
    float _text_height = 0.0f;
};

// The box a label lays its text out in: with a fixed box the text wraps at its width and
// aligns inside it, without one the text aligns about the anchor.
struct SLabelBox {
    bool _fixed = false;
    core::point _size;
};

// Lines end at "|" ("||" is a literal bar) and, inside a fixed box, wrap after the last space
// once the pen passes the box width; a word longer than the box is never broken. Characters
// without a glyph are skipped with an info line naming the alias.
SLabelLayout layout_label(const std::string& text, const SFontGlyphTable& font,
                          const STextStyle& style, const SLabelBox& box,
                          const std::string& alias);

} // namespace ovra::label_impl

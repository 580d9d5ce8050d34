#pragma once

#include "core/geometry.h"
#include "kernel/sprite_types.h"
#include "objects/label/label_layout.h"

#include <string>
#include <vector>

namespace ovra::label_impl {

// Where the label stands and what of its transform changed since the last build.
struct STransform {
    core::point _position;
    float _angle = 0.0f; // degrees
    core::point _factors{1.0f, 1.0f};
    bool _scale_marked = false; // _scaled is rebuilt from _quad
    bool _turn_marked = false;  // _turned is rebuilt from _scaled
};

// Four vertices per glyph, corners (left, top), (right, top), (right, bottom), (left, bottom).
void place_glyphs(std::vector<SLabelGlyph>& glyphs, const STransform& transform,
                  std::vector<SSpriteVertex>& vertices);
void set_texture_coordinates(const std::vector<SLabelGlyph>& glyphs,
                             const core::point& texture_size,
                             std::vector<SSpriteVertex>& vertices);

struct SGlyphColors {
    uint32_t _text = 0xFFFFFFFFu;
    uint32_t _shadow = 0xFFFFFFFFu;
    bool _has_shadow = false; // the even records are shadows
    float _transparency = 0.0f;
    float _progress = 1.0f; // typing reveal, 0..1
    bool _fade = false;
};

// Colours with the object's transparency and the typing reveal: the characters other than
// spaces and bars appear one by one as the progress passes k / N.
void color_glyphs(const std::vector<SLabelGlyph>& glyphs, const std::string& text,
                  const SGlyphColors& colors, std::vector<SSpriteVertex>& vertices);

// The screen box of a label: its rectangle, hung about the anchor by the alignment when it has
// no fixed box, and the bounding box of its turned corners.
core::rect label_bounds(const core::point& position, const core::point& size, float angle,
                        bool fixed_box, int h_align, int v_align);

// A screen point in the glyphs' own space: moved to the anchor, turned back and unscaled.
core::point to_label_space(const core::point& point, const core::point& position, float angle,
                           const core::point& factors);

// The alpha of the font texel under a point of the glyph's quad; 255 when the point maps
// outside the texture or the texture cannot be read.
int texel_alpha_at(ITexture* texture, const SLabelGlyph& glyph, const core::point& local);

} // namespace ovra::label_impl

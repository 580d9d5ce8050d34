#pragma once

#include "core/geometry.h"
#include "core/ref_ptr.h"
#include "kernel/texture.h"

#include <cstdint>
#include <map>

namespace ovra {

// One character's picture in a font texture. A text layout draws it _aspect x text height
// wide.
struct SFontGlyph {
    bool _is_default = true; // the slot holds a copy of the table's default glyph
    core::rect _rect;        // in texels
    float _aspect = 0.0f;    // width / height of _rect, 0 for a zero height
    float _advance_before = 0.0f;
    float _advance_after = 0.0f;
};

// A font: its texture and the glyphs of every character code. Codes below 256 live in a
// direct table, higher ones in a map; a code without a glyph answers the default glyph.
struct SFontGlyphTable {
    core::ref_ptr<ITexture> _texture; // fetched on first use
    float _tracking = 0.0f;
    float _spacing = 1.0f;
    SFontGlyph _glyphs[256];
    std::map<uint32_t, SFontGlyph> _extra;
    SFontGlyph _default;

    // A glyph with an inverted rectangle or a bottom at 0 or less is not stored: the code
    // keeps (or gets back) the default glyph.
    void SetGlyph(uint32_t code, const SFontGlyph& glyph);
    // Also refreshes every direct slot that holds the default; map glyphs are never defaults.
    void SetDefaultGlyph(const SFontGlyph& glyph);
    const SFontGlyph& GetGlyph(uint32_t code) const;
    bool HasGlyph(uint32_t code) const;
    static float GetAspect(const core::rect& rect);
};

} // namespace ovra

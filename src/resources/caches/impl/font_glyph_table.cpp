/*
 * Stores a font's glyphs, with codes below 256 in a fixed array of slots and larger codes in a
 * map. A default glyph stands in for anything missing. Slots holding the default carry
 * _is_default, which lets SetDefaultGlyph find and refresh them and lets HasGlyph tell real glyphs
 * apart.
 */
#include "resources/font_glyph_table.h"

namespace ovra {
namespace {

bool is_valid_glyph(const SFontGlyph& glyph)
{
    const core::rect& r = glyph._rect;
    // A zero-width rectangle such as left 10, right 10 is valid; an inverted one, or one whose
    // bottom is not below 0, is not.
    return r.right >= r.left && r.bottom >= r.top && r.bottom > 0.0f;
}

SFontGlyph own_glyph(const SFontGlyph& glyph)
{
    SFontGlyph stored = glyph;
    stored._is_default = false;
    stored._aspect = SFontGlyphTable::GetAspect(glyph._rect);
    return stored;
}

} // namespace

float SFontGlyphTable::GetAspect(const core::rect& rect)
{
    const float height = rect.GetHeight();
    // A zero-height rectangle gives 0 instead of dividing by zero.
    return height == 0.0f ? 0.0f : rect.GetWidth() / height;
}

void SFontGlyphTable::SetGlyph(uint32_t code, const SFontGlyph& glyph)
{
    const bool valid = is_valid_glyph(glyph);
    if (code >= 256) {
        if (valid)
            _extra[code] = own_glyph(glyph);
        else
            _extra.erase(code);
        return;
    }
    SFontGlyph& slot = _glyphs[code];
    // An invalid glyph puts the default in the slot, yet the advances given with it are still
    // kept.
    slot = valid ? own_glyph(glyph) : _default;
    slot._advance_before = glyph._advance_before;
    slot._advance_after = glyph._advance_after;
}

void SFontGlyphTable::SetDefaultGlyph(const SFontGlyph& glyph)
{
    _default = glyph;
    _default._is_default = true;
    _default._aspect = GetAspect(glyph._rect);
    for (SFontGlyph& slot : _glyphs)
        if (slot._is_default)
            slot = _default;
}

const SFontGlyph& SFontGlyphTable::GetGlyph(uint32_t code) const
{
    if (code < 256)
        return _glyphs[code];
    const auto found = _extra.find(code);
    return found == _extra.end() ? _default : found->second;
}

bool SFontGlyphTable::HasGlyph(uint32_t code) const
{
    return code < 256 ? !_glyphs[code]._is_default : _extra.contains(code);
}

} // namespace ovra

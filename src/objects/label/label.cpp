/*
 * Draws a text label whose text is either raw or looked up by alias in the locale, filled with up
 * to two parameters and shown with a style's font, colours, shadow and a typing reveal. Setters
 * and transform callbacks only set dirty bits through Mark. Refresh, called from OnRender and
 * UpdateBounds, then formats, lays out and rebuilds only the vertex data those bits ask for. The
 * glyph quads are drawn as one batch on the font texture. Bounds for hit tests are cached
 * separately and marked dirty by every change.
 */
#include "objects/label.h"

#include "core/accessors.h"
#include "core/color.h"
#include "engine/locale.h"
#include "kernel/graphics.h"
#include "kernel/log.h"
#include "objects/label/label_geometry.h"
#include "objects/label/label_layout.h"
#include "objects/label/label_params.h"

#include <algorithm>

namespace ovra {
namespace {

// These changes need the glyph quads placed again.
constexpr int vertex_marks = CLabel::DIRTY_SCALE | CLabel::DIRTY_ANGLE | CLabel::DIRTY_POSITION;
// This bit in _bounds_dirty makes UpdateBounds recompute the bounds.
constexpr int bounds_mark = 8;

} // namespace

CLabel::CLabel() : AGfxObject(0, 0, 0, 0, 0, 0, nullptr) {}

CLabel::CLabel(const SLabelText& text, float x, float y, float w, float h, float angle)
    : AGfxObject(x, y, 0, 0, 0, angle, nullptr), _label_text(text)
{
    // The parameter count comes from the text and its alias.
    _param_count = label_impl::count_label_params(_label_text._text, _label_text._alias);
    TakeFont();
    ApplyBox(w, h);
}

CLabel::CLabel(const std::string& alias, const STextStyle& style, float x, float y, float w,
               float h, float angle)
    : AGfxObject(x, y, 0, 0, 0, angle, nullptr)
{
    _label_text._alias = alias;
    // Without a locale the text stays empty.
    if (engine::locale.IsValid())
        _label_text._text = engine::locale->GetText(alias);
    _label_text._style = style;
    _param_count = label_impl::count_label_params(_label_text._text, _label_text._alias);
    TakeFont();
    ApplyBox(w, h);
}

// The formatted text, glyphs and vertex batch are copied, so a clone draws without laying out
// again.
CLabel::CLabel(const CLabel& other)
    : AGfxObject(other), core::object_chain<CLabel>(other), _label_text(other._label_text),
      _param_count(other._param_count), _param1(other._param1), _param2(other._param2),
      _formatted(other._formatted), _glyph_batch(other._glyph_batch),
      _texture_size(other._texture_size), _typing_progress(other._typing_progress),
      _typing_fade(other._typing_fade), _fixed_box(other._fixed_box), _dirty(other._dirty),
      _glyphs(other._glyphs), _bounds(other._bounds), _bounds_dirty(other._bounds_dirty)
{
}

CLabel::~CLabel() = default;

boost::shared_ptr<AGfxObject> CLabel::Clone()
{
    return boost::shared_ptr<AGfxObject>(new CLabel(*this));
}

void CLabel::TakeFont()
{
    _glyph_batch._texture = nullptr;
    if (engine::locale.IsValid())
        _glyph_batch._texture = engine::locale->GetFont(_label_text._style._font)._texture;
    _glyph_batch._render_state = _label_text._style._render_state;
    const ITexture* texture = _glyph_batch._texture.get();
    // The texture size is never below 1 on either axis, and it is 1×1 when there is no texture.
    _texture_size = texture ? core::point(static_cast<float>(std::max(1, texture->GetWidth())),
                                          static_cast<float>(std::max(1, texture->GetHeight())))
                            : core::point(1.0f, 1.0f);
}

void CLabel::ApplyBox(float w, float h)
{
    // The box is fixed only when both sides are positive. Otherwise a side of 0 or below becomes
    // 0.01 until Layout sizes the label to its text.
    _fixed_box = w > 0 && h > 0;
    if (_fixed_box)
        SetBaseSize(w, h, true);
    else
        SetBaseSize(w > 0 ? w : 0.01f, h > 0 ? h : 0.01f, true);
}

void CLabel::Mark(int bits)
{
    _dirty |= bits;
    // Every mark also invalidates the bounds.
    _bounds_dirty |= bounds_mark;
}

void CLabel::TakeRawText(const std::string& text)
{
    _label_text._text = text;
    _param_count = label_impl::count_label_params(_label_text._text, _label_text._alias);
    Mark(DIRTY_TEXT);
}

void CLabel::SetText(const SLabelText& text)
{
    // A text with the same non-empty alias is ignored entirely, even if its style differs.
    if (!_label_text._alias.empty() && _label_text._alias == text._alias)
        return;
    _label_text._alias = text._alias;
    if (_label_text._text != text._text)
        TakeRawText(text._text);
    SetStyle(text._style);
}

void CLabel::SetStyle(const STextStyle& style)
{
    // A label whose font had no texture counts as a new font, so the font is looked up again.
    const bool new_font = style._font != _label_text._style._font || !_glyph_batch._texture;
    _label_text._style = style;
    if (new_font) {
        TakeFont();
        Mark(DIRTY_FONT);
    }
    _glyph_batch._render_state = style._render_state;
    Mark(DIRTY_LAYOUT);
}

void CLabel::SetAlias(const std::string& alias)
{
    if (!_label_text._alias.empty() && _label_text._alias == alias)
        return;
    _label_text._alias = alias;
    // Without a locale the text becomes empty.
    TakeRawText(engine::locale.IsValid() ? engine::locale->GetText(alias) : std::string());
}

void CLabel::SetFreeText(const std::string& text)
{
    // Any byte above 127 rejects the whole text. Accepted text clears the alias, so it is not
    // looked up again.
    if (std::any_of(text.begin(), text.end(), [](char c) { return static_cast<uint8_t>(c) > 127; })) {
        if (kernel::log.IsValid())
            kernel::log->Warning("CLabel: can't set free format text because it's not ascii.");
        return;
    }
    _label_text._alias.clear();
    TakeRawText(text);
}

void CLabel::SetColor(uint32_t argb)
{
    _label_text._style._color = argb;
    Mark(DIRTY_COLORS);
}

void CLabel::SetAlpha(uint8_t alpha)
{
    _label_text._style._color = core::argb_with_alpha(_label_text._style._color, alpha);
    Mark(DIRTY_COLORS);
}

void CLabel::SetSecondColorAlpha(uint8_t alpha)
{
    _label_text._style._shadow_color =
        core::argb_with_alpha(_label_text._style._shadow_color, alpha);
    Mark(DIRTY_COLORS);
}

void CLabel::SetTypingProgress(float fraction, bool fade)
{
    fraction = std::clamp(fraction, 0.0f, 1.0f);
    // A clamped value with the same fade flag marks nothing.
    if (fraction == _typing_progress && fade == _typing_fade)
        return;
    _typing_progress = fraction;
    _typing_fade = fade;
    Mark(DIRTY_TYPING);
}

void CLabel::SetScreenRect(const core::rect& screen, float angle)
{
    // An inverted rectangle is ignored, and a zero-width or zero-height one gives a box that is
    // not fixed.
    if (screen.right < screen.left || screen.bottom < screen.top)
        return;
    ApplyBox(screen.GetWidth(), screen.GetHeight());
    SetAngle(angle);
    SetPosition(screen.left, screen.top);
    Mark(DIRTY_LAYOUT);
}

void CLabel::SetParam(const core::variant& value)
{
    // The type is compared too, so a value equal under == but of another type still counts as a
    // change.
    if (value == _param1 && value.GetType() == _param1.GetType())
        return;
    _param1 = value;
    Mark(DIRTY_TEXT);
}

void CLabel::SetParams(const core::variant& first, const core::variant& second)
{
    if (first == _param1 && first.GetType() == _param1.GetType() && second == _param2 &&
        second.GetType() == _param2.GetType())
        return;
    _param1 = first;
    _param2 = second;
    Mark(DIRTY_TEXT);
}

void CLabel::SetParam(int value) { SetParam(core::variant(value)); }
void CLabel::SetParam(float value) { SetParam(core::variant(value)); }
void CLabel::SetParam(const std::string& value) { SetParam(core::variant(value)); }

void CLabel::SetParamPair(core::variant first, core::variant second)
{
    SetParams(first, second);
}

void CLabel::OnPositionChanged() { Mark(DIRTY_POSITION); }
void CLabel::OnPositionChangedAsWhole() { Mark(DIRTY_POSITION); }
void CLabel::OnTransparencyChanged() { Mark(DIRTY_COLORS); }
void CLabel::OnScaleChanged() { Mark(DIRTY_SCALE); }
void CLabel::OnAngleChanged() { Mark(DIRTY_ANGLE); }

void CLabel::Refresh()
{
    // Format leaves only DIRTY_LAYOUT set, and Layout sets the broad mask, so each stage starts
    // the next.
    if (_dirty == 0)
        return;
    if (_dirty & DIRTY_TEXT)
        Format();
    if (_dirty & DIRTY_LAYOUT)
        Layout();
    BuildVertices();
}

void CLabel::Format()
{
    _formatted =
        label_impl::format_label_text(_label_text._text, _param_count, _param1, _param2);
    _dirty = DIRTY_LAYOUT;
    _bounds_dirty |= bounds_mark;
}

void CLabel::Layout()
{
    // With no locale, an empty glyph table is used for the layout.
    static const SFontGlyphTable no_font;
    const SFontGlyphTable& font =
        engine::locale.IsValid() ? engine::locale->GetFont(_label_text._style._font) : no_font;
    label_impl::SLabelLayout layout = label_impl::layout_label(
        _formatted, font, _label_text._style, {_fixed_box, GetBaseSize()}, _label_text._alias);
    _glyphs = std::move(layout._glyphs);
    // A label that is not fixed takes the size of its widest line and its text height.
    if (!_fixed_box)
        SetBaseSize(layout._widest, layout._text_height, false);

    std::vector<SSpriteVertex>& vertices = _glyph_batch._vertices;
    // The vertex buffer only grows, with four vertices per glyph and new ones at depth 0.5. _count
    // limits what is drawn.
    if (vertices.size() < _glyphs.size() * 4) {
        SSpriteVertex fresh;
        fresh.z = 0.5f;
        vertices.resize(_glyphs.size() * 4, fresh);
    }
    _glyph_batch._count = static_cast<int32_t>(_glyphs.size());
    // After a new layout every part is rebuilt. The 0x80 bit is left out when typing is complete.
    _dirty = _typing_progress == 1.0f ? 0x7F : 0xFF;
    _bounds_dirty |= bounds_mark;
}

void CLabel::BuildVertices()
{
    if (_dirty & vertex_marks)
        BuildGeometry();
    if (_dirty & DIRTY_TEXCOORDS)
        label_impl::set_texture_coordinates(_glyphs, _texture_size, _glyph_batch._vertices);
    if (_dirty & (DIRTY_COLORS | DIRTY_TYPING))
        BuildColors();
    if (_dirty & DIRTY_DEPTH) {
        // Every glyph vertex takes the style's z order.
        for (size_t i = 0; i < _glyphs.size() * 4; ++i)
            _glyph_batch._vertices[i].z = _label_text._style._z_order;
    }
    _dirty = 0;
}

void CLabel::BuildGeometry()
{
    label_impl::STransform transform;
    transform._position = GetPosition();
    transform._angle = GetAngle();
    transform._scale_marked = (_dirty & DIRTY_SCALE) != 0;
    transform._turn_marked = (_dirty & (DIRTY_SCALE | DIRTY_ANGLE)) != 0;
    // The scale factors are computed only when scale is marked, and place_glyphs is told which
    // parts changed.
    if (transform._scale_marked)
        transform._factors = scale_factors(GetScale());
    label_impl::place_glyphs(_glyphs, transform, _glyph_batch._vertices);
}

// The typing reveal is applied with every colour change, so a new colour or transparency
// never uncovers characters that are not typed yet.
void CLabel::BuildColors()
{
    label_impl::SGlyphColors colors;
    colors._text = _label_text._style._color;
    colors._shadow = _label_text._style._shadow_color;
    colors._has_shadow = _label_text._style._shadow;
    colors._transparency = GetTransparency();
    colors._progress = _typing_progress;
    colors._fade = _typing_fade;
    label_impl::color_glyphs(_glyphs, _formatted, colors, _glyph_batch._vertices);
}

void CLabel::OnRender()
{
    Refresh();
    if (_glyph_batch._count > 0 && kernel::graphics.IsValid())
        kernel::graphics->DrawQuads(_glyph_batch);
}

// Refresh runs first so that a layout still pending sets the size the bounds use.
void CLabel::UpdateBounds()
{
    if (!(_bounds_dirty & bounds_mark))
        return;
    Refresh();
    _bounds = label_impl::label_bounds(GetPosition(), GetSize(), GetAngle(), _fixed_box,
                                       _label_text._style._h_align, _label_text._style._v_align);
    _bounds_dirty = 0;
}

// A threshold above 255 never hits, and one of 0 or below needs only the bounds. Otherwise the
// point is turned into label space and the texel alpha under the first glyph quad that contains it
// decides. With a shadow, only every second glyph from index 1 is tested.
bool CLabel::HitTest(float x, float y, int threshold)
{
    if (threshold > 255)
        return false;
    UpdateBounds();
    if (!_bounds.Contains({x, y}))
        return false;
    if (threshold <= 0)
        return true;
    const core::point local =
        label_impl::to_label_space({x, y}, GetPosition(), GetAngle(), scale_factors(GetScale()));
    const bool shadow = _label_text._style._shadow;
    for (size_t i = shadow ? 1 : 0; i < _glyphs.size(); i += shadow ? 2 : 1) {
        const label_impl::SLabelGlyph& glyph = _glyphs[i];
        if (glyph._quad.Contains(local))
            return label_impl::texel_alpha_at(_glyph_batch._texture.get(), glyph, local) >=
                   threshold;
    }
    return false;
}

} // namespace ovra

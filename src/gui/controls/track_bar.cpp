/*
 * Slider with an optional back of tiled or stretched sprites, two arrow glyphs and a thumb glyph,
 * holding an integer value clamped to a min..max range. ApplyKind lays out the parts and works out
 * the track, the span along which the thumb's centre travels. Arrows move the value by one step,
 * while dragging the thumb or pressing the back maps the pointer's position linearly onto the
 * range; each change of value is reported to the receiver and then moves the thumb. Hover and
 * press states are passed on to whichever glyph part is under the pointer or held.
 */
#include "gui/controls/track_bar.h"

#include "core/accessors.h"
#include "core/float_utils.h"
#include "gui/controls/control_kinds.h"
#include "gui/controls/control_parts.h"
#include "gui/controls/glyph.h"
#include "gui/widget/cursor_point.h"
#include "objects/sprite.h"
#include "resources/sprite_cache.h"
#include "xml/xml_node.h"

#include <algorithm>

namespace ovra {
namespace {

boost::shared_ptr<CGuiGlyph> make_glyph(const SGuiGlyphDesc& kind, float x, float y)
{
    return boost::shared_ptr<CGuiGlyph>(new CGuiGlyph(kind, x, y, nullptr, 0, 0));
}

// A missing part contains no point.
bool part_contains(const boost::shared_ptr<CGuiGlyph>& part, const core::point& p)
{
    return part && part->ContainsPoint(p);
}

} // namespace

CGuiTrackBar::CGuiTrackBar(const CXmlNode& node, IGuiEventReceiver* receiver)
    : CGuiControl(node, receiver, KEYBOARD_FOCUSABLE, MOUSE_TAKES)
{
    const SGuiTrackBarDesc kind = FindTrackBarKind(node);
    ApplyKind(&kind, node);
}

CGuiTrackBar::~CGuiTrackBar() = default;

// Lays out in order: size, orientation, back, arrows, thumb, then the track from the margins; the
// kind is read here, not kept.
void CGuiTrackBar::ApplyKind(const SGuiTrackBarDesc* kind, const CXmlNode& node)
{
    if (!CheckKindSet(kind, "Track bar '%s': kind not set. Control ignored."))
        return;
    TakeKindSize(kind->_width, kind->_height);
    _horizontal = !kind->_vertical;
    if (kind->_has_back)
        BuildBack(*kind);
    const float left = _position.x, top = _position.y;
    if (kind->_has_arrows) {
        const SGuiOffsetGlyph& first = kind->_first_arrow;
        _first_arrow = make_glyph(first, left + first._offset.x, top + first._offset.y);
        const SGuiOffsetGlyph& second = kind->_second_arrow;
        // The second arrow is made first to learn its size, then moved to the far end. Example: a
        // bar 300 wide with a 20-wide arrow and offset 0 puts it at left plus 280.
        _second_arrow = make_glyph(second, left, top);
        const core::point size = _second_arrow->GetSize();
        if (_horizontal)
            _second_arrow->SetPosition(left + _size.x - size.x + second._offset.x,
                                       top + second._offset.y);
        else
            _second_arrow->SetPosition(left + second._offset.x,
                                       top + _size.y - size.y + second._offset.y);
    }
    _thumb_offset = kind->_thumb_offset;
    if (kind->_has_thumb) {
        const float margin = kind->_thumb_margin.x;
        _thumb = _horizontal ? make_glyph(kind->_thumb, left + margin + _thumb_offset.x,
                                          top + _thumb_offset.y)
                             : make_glyph(kind->_thumb, left + _thumb_offset.x,
                                          top + margin + _thumb_offset.y);
    }
    // Margins come from the thumb, else the back, else none; x is the margin at the start, y at
    // the end.
    const core::point margins = kind->_has_thumb  ? kind->_thumb_margin
                                : kind->_has_back ? kind->_back_margin
                                                  : core::point();
    const core::point thumb_size = _thumb ? _thumb->GetSize() : core::point();
    if (_horizontal) {
        // Example: width 300, margins 10 and 10, thumb 20 wide give a track 260 long starting at
        // left plus 20, so at the minimum the thumb's left edge sits on the start margin.
        _track_length = _size.x - margins.x - margins.y - thumb_size.x;
        _track_start = left + margins.x + thumb_size.x / 2;
    } else {
        _track_length = _size.y - margins.x - margins.y - thumb_size.y;
        _track_start = top + margins.x + thumb_size.y / 2;
    }
    // Without a Value child the range and step keep their current values; with one, missing
    // entries become 0.
    const CXmlNode value = node.SelectNode("Value");
    if (value.IsValid()) {
        _min = value.GetInt("min", 0);
        _max = value.GetInt("max", 0);
        _step = value.GetInt("step", 0);
    }
}

// Fills the span between the two margins with the back sprite, tiled or stretched; nothing is
// built when the margins leave no room, and an empty description stands in when the sprite cache
// is down.
void CGuiTrackBar::BuildBack(const SGuiTrackBarDesc& kind)
{
    _back_tiled = kind._back_tiled;
    _back.clear();
    static const SSpriteDesc none;
    const SSpriteDesc& desc =
        resources::sprite_cache.IsValid() ? resources::sprite_cache->GetSprite(kind._back_sprite)
                                          : none;
    const core::point margin = kind._back_margin;
    const core::point offset = kind._back_offset;
    // Coordinates along the bar and across it.
    const float along_origin = _horizontal ? _position.x : _position.y;
    const float across = _horizontal ? _position.y + offset.y : _position.x + offset.x;
    const float along_offset = _horizontal ? offset.x : offset.y;
    const float start = along_origin + margin.x;
    const float end = along_origin + (_horizontal ? _size.x : _size.y) - margin.y;
    if (end <= start)
        return;
    const core::point tile = desc._texture_rect.GetSize();
    const float tile_length = _horizontal ? tile.x : tile.y;
    // Adds one back sprite at a position along the bar, with the given length along it.
    const auto place = [&](float along, float length) {
        const float x = _horizontal ? along_offset + along : across;
        const float y = _horizontal ? across : along_offset + along;
        _back.push_back(boost::shared_ptr<CSprite>(new CSprite(
            desc, x, y, _horizontal ? length : 0, _horizontal ? 0 : length)));
    };
    // A picture without extent cannot be repeated: it is stretched like an untiled back.
    if (!_back_tiled || tile_length <= 0) {
        place(start, end - start);
        return;
    }
    // Example: a span of 100 with 30-long tiles places tiles at 0, 30, 60 and 90; the last would
    // reach 120, so 20 is cut from its texture rect and its size, since the tile length came from
    // that rect. The loop then ends, as the position is past the end.
    for (float along = start; end > along;) {
        place(along, tile_length);
        along += tile_length;
        if (along <= end)
            continue;
        // The last tile is cut at the end of the track.
        const float cut = along - end;
        CSprite& last = *_back.back();
        core::rect texels = last.GetTextureRect();
        if (_horizontal) {
            texels.right -= cut;
            last.SetTextureRect(texels);
            last.SetSize(last.GetWidth() - cut, last.GetHeight());
        } else {
            texels.bottom -= cut;
            last.SetTextureRect(texels);
            last.SetSize(last.GetWidth(), last.GetHeight() - cut);
        }
    }
}

void CGuiTrackBar::SetValue(int32_t value)
{
    // Clamps to the range; if the minimum is above the maximum the minimum wins. Example: range
    // 0..10 turns 12 into 10.
    value = std::max(std::min(value, _max), _min);
    if (value == _value)
        return;
    _value = value;
    // The receiver hears of the change before the thumb moves; an unchanged value reports nothing.
    if (_receiver)
        _receiver->OnTrackBarChanged(this);
    PlaceThumb();
}

void CGuiTrackBar::PlaceThumb()
{
    if (!_thumb)
        return;
    // An empty range stands the thumb at the start.
    const float fraction = _max > _min ? static_cast<float>(_value - _min) /
                                             static_cast<float>(_max - _min)
                                       : 0.0f;
    // The thumb's centre goes to the track start plus the fraction of the track length, less half
    // the thumb to get its corner. Example: value 5 of 0..10 on a 260-long track starting at left
    // plus 20 puts the centre at left plus 150 and the thumb's edge at left plus 140.
    const core::point size = _thumb->GetSize();
    const float along = fraction * _track_length + _track_start -
                        (_horizontal ? size.x : size.y) * 0.5f;
    // The kind's offset holds on every placement, as on the first.
    if (_horizontal)
        _thumb->SetPosition(along + _thumb_offset.x, _position.y + _thumb_offset.y);
    else
        _thumb->SetPosition(_position.x + _thumb_offset.x, along + _thumb_offset.y);
}

void CGuiTrackBar::SetValueAt(const core::point& pointer)
{
    // Without travel (or without a range) every position is the minimum.
    if (_track_length <= 0.0f || _max <= _min) {
        SetValue(_min);
        return;
    }
    // Inverse of PlaceThumb, worked in double. Example: a pointer 130 past the start of a 260-long
    // track in range 0..10 gives 5; a pointer before the start gives a negative value that
    // SetValue clamps to the minimum.
    const float along = _horizontal ? pointer.x : pointer.y;
    const double value = static_cast<double>(along - _track_start) / _track_length *
                             (static_cast<double>(_max) - _min) +
                         _min;
    // Truncated toward zero and held to range: far-off pointers cannot overflow the conversion.
    SetValue(core::saturate_to_int(value));
}

// While dragging, the pressed part stays hovered wherever the pointer is; otherwise overlaps are
// settled thumb first, then the second arrow, then the first. Leave and enter are sent only on a
// change.
void CGuiTrackBar::UpdateHoveredPart(const core::point& pointer)
{
    boost::shared_ptr<CGuiGlyph> part;
    if (_dragging)
        part = _pressed_part;
    else if (part_contains(_thumb, pointer))
        part = _thumb;
    else if (part_contains(_second_arrow, pointer))
        part = _second_arrow;
    else if (part_contains(_first_arrow, pointer))
        part = _first_arrow;
    if (part == _hovered_part)
        return;
    if (_hovered_part)
        _hovered_part->MouseLeave();
    _hovered_part = part;
    if (_hovered_part)
        _hovered_part->MouseEnter();
}

void CGuiTrackBar::OnMouseEnter()
{
    UpdateHoveredPart(gui_impl::cursor_point());
    CGuiControl::OnMouseEnter();
}

void CGuiTrackBar::OnMouseMove(const core::point& position, const core::point&)
{
    // Only a held thumb follows the pointer; a held arrow does not repeat.
    if (_pressed_part && _pressed_part == _thumb)
        SetValueAt(position);
    UpdateHoveredPart(position);
}

void CGuiTrackBar::OnMouseLeave()
{
    if (_hovered_part) {
        _hovered_part->MouseLeave();
        _hovered_part.reset();
    }
    CGuiControl::OnMouseLeave();
}

void CGuiTrackBar::OnLeftDown()
{
    // Dragging starts on any press, even on no part.
    const core::point pointer = gui_impl::cursor_point();
    _dragging = true;
    if (part_contains(_first_arrow, pointer)) {
        _pressed_part = _first_arrow;
        SetValue(_value - _step);
    } else if (part_contains(_second_arrow, pointer)) {
        _pressed_part = _second_arrow;
        SetValue(_value + _step);
    } else if (part_contains(_thumb, pointer)) {
        _pressed_part = _thumb;
    } else if (!_back.empty() && _track_length != 0.0f) {
        SetValueAt(pointer);
        _pressed_part = _thumb; // the drag goes on from there
    }
    if (_pressed_part)
        _pressed_part->SetDown(true, false);
}

void CGuiTrackBar::OnLeftUp()
{
    // Release ends the drag and raises the held part.
    _dragging = false;
    if (!_pressed_part)
        return;
    _pressed_part->SetDown(false, true);
    _pressed_part.reset();
}

// Losing the capture is treated as a release, so no part stays down.
void CGuiTrackBar::OnCaptureReleased() { OnLeftUp(); }

std::vector<CGuiGlyph*> CGuiTrackBar::Parts() const
{
    std::vector<CGuiGlyph*> parts;
    // Present glyphs in the order first arrow, second arrow, thumb; the back sprites are not among
    // them.
    for (const boost::shared_ptr<CGuiGlyph>& part : {_first_arrow, _second_arrow, _thumb})
        if (part)
            parts.push_back(part.get());
    return parts;
}

void CGuiTrackBar::OnEnable()
{
    // Only the glyphs are enabled; the back sprites are left as they are.
    for (CGuiGlyph* part : Parts())
        part->Enable();
}

void CGuiTrackBar::OnDisable()
{
    for (CGuiGlyph* part : Parts())
        part->Disable();
}

bool CGuiTrackBar::IsPointInside(float x, float y)
{
    // Inside means on a back sprite or on a glyph; gaps between them are outside.
    for (const boost::shared_ptr<CSprite>& sprite : _back)
        if (sprite->HitTest(x, y, 0))
            return true;
    const core::point p(x, y);
    return part_contains(_second_arrow, p) || part_contains(_first_arrow, p) ||
           part_contains(_thumb, p);
}

bool CGuiTrackBar::OnMove(float* x, float* y)
{
    const float dx = *x - _position.x;
    const float dy = *y - _position.y;
    for (const boost::shared_ptr<CSprite>& sprite : _back)
        sprite->MoveBy(dx, dy);
    for (CGuiGlyph* part : Parts())
        part->SetPosition(part->GetLeft() + dx, part->GetTop() + dy);
    // The track start is absolute, so it moves with the bar; its length stays the same.
    _track_start += _horizontal ? dx : dy;
    return true;
}

bool CGuiTrackBar::Update(float dt)
{
    for (const boost::shared_ptr<CSprite>& sprite : _back)
        sprite->Update(dt);
    for (CGuiGlyph* part : Parts())
        part->Update(dt);
    return true;
}

void CGuiTrackBar::Render()
{
    for (const boost::shared_ptr<CSprite>& sprite : _back)
        gui_impl::render_visible(sprite);
    for (CGuiGlyph* part : Parts())
        part->IRenderableRender();
}

std::string CGuiTrackBar::GetDebugInfo(const CXmlNode& node) const
{
    return Describe("trackbar", node, "kind");
}

core::rect CGuiTrackBar::GetBounds() const
{
    gui_impl::bounds_union bounds;
    for (const boost::shared_ptr<CSprite>& sprite : _back)
        bounds.Add(sprite->GetBounds());
    for (CGuiGlyph* part : Parts())
        bounds.Add(part->GetBounds());
    // The union of back sprites and glyphs; with none of them the control rect is used.
    return bounds.IsEmpty() ? CGuiControl::GetBounds() : bounds.Get();
}

} // namespace ovra

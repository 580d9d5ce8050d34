/*
 * Draws a value between a minimum and a maximum as a fill, either one sprite whose texture and
 * size are cropped by the progress fraction (linear) or one sprite switched among the kind's
 * discrete images (multi-image), with optional colour stages and a crest, a sprite or a particle
 * emitter, that rides the fill's leading edge. Setters change only the values and set bits in
 * _changes; Update then keeps the range ordered, steps the shown value toward the target at the
 * kind's fill speed, and lays out the fill, colours and crest in that order. Each layout creates
 * its fill sprite lazily, only while the fill list is empty. Update and Render both do nothing
 * while the range is empty or inverted.
 */
#include "gui/controls/progress_bar.h"

#include "core/accessors.h"
#include "core/float_utils.h"
#include "engine/particles.h"
#include "gui/controls/control_kinds.h"
#include "gui/controls/control_parts.h"
#include "kernel/log.h"
#include "objects/emitter.h"
#include "objects/sprite.h"
#include "resources/sprite_cache.h"

#include <algorithm>
#include <cmath>

namespace ovra {
namespace {

// The percentage of a progress fraction, truncated.
int32_t percent_of(float progress) { return core::saturate_to_int(progress * 100.0f); }

// Gives the sprite's current animation frame, or 0 when it has no animation, so LayoutLinear can
// tell when the frame and its texture rect have changed.
int32_t animation_frame(const CSprite& sprite)
{
    const AAnimation<CSprite>* animation = sprite.GetAnimation();
    return animation ? animation->GetCurrentFrame() : 0;
}

} // namespace

CGuiProgressBar::CGuiProgressBar(const CXmlNode& node, IGuiEventReceiver* receiver)
    : CGuiControl(node, receiver, KEYBOARD_NONE, MOUSE_NONE)
{
    // The kind is resolved into a local; ApplyKind copies it into _desc, so the local may end
    // here.
    const SGuiProgressBarDesc kind = FindProgressBarKind(node);
    ApplyKind(&kind);
}

// Builds the control rect from the top-left corner and the size; the kind is copied by ApplyKind,
// so the caller keeps it.
CGuiProgressBar::CGuiProgressBar(const SGuiProgressBarDesc* kind, float x, float y, float width,
                                 float height, int32_t mouse_transparency)
    : CGuiControl(nullptr, KEYBOARD_NONE, MOUSE_NONE, core::rect(x, y, x + width, y + height),
                  mouse_transparency)
{
    ApplyKind(kind);
}

CGuiProgressBar::~CGuiProgressBar() = default;

void CGuiProgressBar::ApplyKind(const SGuiProgressBarDesc* kind)
{
    // Points the stage at the end of the current map so an ignored kind still leaves a valid end
    // iterator; it is set again after the copy, because assigning _desc replaces that map's nodes
    // and an iterator taken before would no longer point into it.
    _size_stage = _desc._crest_sizes.end();
    if (!CheckKindSet(kind, "Progress bar '%s': kind not set. Control ignored."))
        return;
    _desc = *kind;
    _size_stage = _desc._crest_sizes.end();
    TakeKindSize(_desc._width, _desc._height);
    _horizontal = !_desc._vertical;
    // The crest is made before the discrete check, so a kind without discretes still gets a crest.
    if (_desc._has_crest)
        MakeCrest();
    // The fill is cut from the first discrete; a kind without one has no fill.
    if (_desc._discretes.empty()) {
        if (kernel::log.IsValid())
            kernel::log->Warning("Progress bar '%s': kind has no discrete. Fill ignored.",
                                 _id.c_str());
        return;
    }
    SGuiProgressDiscrete& first = _desc._discretes.front();
    // A first discrete with neither side given takes its sprite's texture size, when the sprite
    // cache is up; only the copy in _desc is changed, never the caller's kind.
    if (first._width == 0.0f && first._height == 0.0f && resources::sprite_cache.IsValid()) {
        const core::rect& texels = resources::sprite_cache->GetSprite(first._sprite)._texture_rect;
        first._width = texels.GetWidth();
        first._height = texels.GetHeight();
    }
}

// The crest starts at the bar's position plus the crest offset and hidden; UpdateCrest shows and
// moves it once the value sits strictly inside the range.
void CGuiProgressBar::MakeCrest()
{
    const float x = _position.x + _desc._crest_offset.x;
    const float y = _position.y + _desc._crest_offset.y;
    if (_desc._crest_is_emitter) {
        // Without a particle engine no emitter is made and _crest_emitter stays empty; every later
        // use checks it first.
        if (engine::particles.IsValid())
            _crest_emitter = engine::particles->CreateEmitter(_desc._crest_sprite, x, y, true);
        if (_crest_emitter) {
            _crest_emitter->SetLoopMode(true);
            _crest_emitter->SetVisible(false);
        }
        return;
    }
    _crest_sprite = gui_impl::make_sprite(_desc._crest_sprite, x, y, _desc._crest_width,
                                          _desc._crest_height);
    _crest_sprite->SetVisible(false);
}

// Equal bounds return without flags; otherwise both flags are set and all clamping waits for
// Update, so a minimum above the maximum is accepted here and Update then raises the maximum to
// the minimum.
void CGuiProgressBar::SetRange(float min, float max)
{
    if (min == _min && max == _max)
        return;
    _min = min;
    _max = max;
    _changes |= VALUE_MOVES | RANGE_CHANGED;
}

void CGuiProgressBar::SetMin(float min) { SetRange(min, _max); }

void CGuiProgressBar::SetMax(float max) { SetRange(_min, max); }

float CGuiProgressBar::SetValue(float value, bool animate)
{
    // Clamps to the current bounds; fmin and fmax return the other argument for NaN, so a NaN
    // value becomes the minimum. Example: range 0..10, SetValue(15) gives 10, which is also
    // returned.
    value = std::fmin(std::fmax(value, _min), _max);
    // The unchanged test is made against the shown value, not the target.
    if (value == _shown)
        return value;
    _target = value;
    // With zero fill speed or no animation the shown value jumps; otherwise StepShownValue moves
    // it frame by frame in Update.
    if (_desc._fill_speed == 0.0f || !animate)
        _shown = value;
    _changes |= VALUE_MOVES;
    return value;
}

float CGuiProgressBar::GetProgress() const
{
    // Fraction of the range the shown value has reached, 0 for an empty range to avoid dividing by
    // zero. Example: range 20..60, shown 30 gives 0.25.
    return _min == _max ? 0.0f : (_shown - _min) / (_max - _min);
}

float CGuiProgressBar::GetFillSpeed() const { return _desc._fill_speed; }

// Edits the copied kind, so it changes only later steps of this control.
void CGuiProgressBar::SetFillSpeed(float speed) { _desc._fill_speed = speed; }

// Jumps the shown value to the target and flags it, so the next Update lays out the final fill.
void CGuiProgressBar::FinishFilling()
{
    if (_shown == _target)
        return;
    _shown = _target;
    _changes |= VALUE_MOVES;
}

bool CGuiProgressBar::Update(float dt)
{
    // Orders the range and clamps both values into it before anything reads them.
    if (_changes & RANGE_CHANGED) {
        _max = std::fmax(_max, _min);
        _shown = std::fmin(std::fmax(_shown, _min), _max);
        _target = std::fmin(std::fmax(_target, _min), _max);
    }
    // Returning here skips the reset of _changes at the end, so flags set while the range is empty
    // stay until it becomes valid.
    if (_min >= _max)
        return true;
    // The step comes first because the fill, colour stage and crest all read the new progress, and
    // the crest anchors on the fill bounds just laid out.
    if (_changes & VALUE_MOVES) {
        StepShownValue(dt);
        UpdateFill(dt);
        if (_desc._has_colors)
            ApplyColorStage();
        if (_desc._has_crest)
            UpdateCrest(dt);
    } else {
        // At rest only animated parts change.
        if (!_fill.empty() && _fill.front()->GetAnimation())
            UpdateFill(dt);
        if (_crest_sprite && _crest_sprite->GetAnimation())
            _crest_sprite->Update(dt);
        if (_crest_emitter && _crest_emitter->IsVisible())
            _crest_emitter->Update(dt);
    }
    // The move flag stays while the shown value has not reached the target, so the next frame
    // steps again; RANGE_CHANGED is cleared here.
    _changes = _shown != _target ? static_cast<uint32_t>(VALUE_MOVES) : 0u;
    return true;
}

// Moves the shown value toward the target by speed times dt, snapping when it is closer than one
// step. Example: shown 0.9, target 1, speed 2, dt 0.1 gives a step of 0.2, more than the 0.1 left,
// so shown becomes 1.
void CGuiProgressBar::StepShownValue(float dt)
{
    if (_shown == _target)
        return;
    const float step = dt * _desc._fill_speed;
    if (std::fabs(_shown - _target) < step)
        _shown = _target;
    else
        _shown += _shown < _target ? step : -step;
}

void CGuiProgressBar::UpdateFill(float dt)
{
    // Fill animations advance before layout, so LayoutLinear sees the frame they now show.
    for (const boost::shared_ptr<CSprite>& sprite : _fill)
        sprite->Update(dt);
    if (_desc._discretes.empty())
        return;
    if (_desc._type == PROGRESS_LINEAR)
        LayoutLinear();
    else if (_desc._type == PROGRESS_MULTI_IMAGE)
        LayoutMultiImage();
}

// Places the piece at the bar's position plus its offset, gives it the colour stage already chosen
// (0 meaning none yet), and keeps it in _fill.
boost::shared_ptr<CSprite> CGuiProgressBar::MakeFillSprite(const SGuiProgressDiscrete& piece,
                                                           float width, float height)
{
    boost::shared_ptr<CSprite> sprite =
        gui_impl::make_sprite(piece._sprite, _position.x + piece._offset.x,
                              _position.y + piece._offset.y, width, height);
    if (_fill_color != 0)
        sprite->SetColor(_fill_color);
    _fill.push_back(sprite);
    return sprite;
}

// Fills along the width or, for a vertical bar, upward from the bottom.
void CGuiProgressBar::LayoutLinear()
{
    const SGuiProgressDiscrete& piece = _desc._discretes.front();
    if (_fill.empty()) {
        // The single fill sprite is sized by the control when a side is positive, else by the
        // piece; its full size is kept in _fill_size, and a frame of -1 forces the first texture
        // read below.
        const boost::shared_ptr<CSprite> made =
            MakeFillSprite(piece, _size.x > 0 ? _size.x : piece._width,
                           _size.y > 0 ? _size.y : piece._height);
        made->StartAnimation();
        _fill_size = made->GetSize();
        _fill_frame = -1;
    }
    CSprite& sprite = *_fill.front();
    const int32_t frame = animation_frame(sprite);
    // _fill_rect holds the uncropped rect of the current frame; it is read again only when the
    // frame changes, because after this method the sprite holds the cropped rect and cropping that
    // again would shrink it further.
    if (frame != _fill_frame) {
        _fill_rect = sprite.GetTextureRect();
        _fill_frame = frame;
    }
    const float progress = GetProgress();
    core::rect shown = _fill_rect;
    if (_horizontal) {
        // Example: a texture rect from left 10, 200 wide, at progress 0.25 gets right 60, and the
        // sprite is a quarter of its full width.
        shown.right = _fill_rect.left + progress * _fill_rect.GetWidth();
        sprite.SetTextureRect(shown);
        sprite.SetSize(progress * _fill_size.x, sprite.GetHeight());
        // At zero progress the crop is empty and the sprite is hidden.
        sprite.SetVisible(shown.GetWidth() > 0);
    } else {
        // The top edge moves down as progress falls and the sprite is shifted down by the missing
        // part so its bottom stays put. Example: full height 100 at progress 0.3 shows the bottom
        // 30 texels, placed 70 below the piece's top.
        shown.top = _fill_rect.bottom - progress * _fill_rect.GetHeight();
        sprite.SetTextureRect(shown);
        sprite.SetPosition(sprite.GetX(),
                           _position.y + piece._offset.y + (1.0f - progress) * _fill_size.y);
        sprite.SetSize(sprite.GetWidth(), progress * _fill_size.y);
        sprite.SetVisible(shown.GetHeight() > 0);
    }
}

// Splits the range into one equal step per discrete and shows the image for the number of whole
// steps reached, capped at the count. Example: range 0..100 with 4 images steps by 25; shown 60
// reaches 2 and shows the second discrete, shown 100 reaches 4 and shows the last.
void CGuiProgressBar::LayoutMultiImage()
{
    const auto images = static_cast<float>(_desc._discretes.size());
    const float step = (_max - _min) / images;
    const int32_t reached =
        step == 0.0f ? 0 : std::min(core::saturate_to_int((_shown - _min) / step),
                                    static_cast<int32_t>(_desc._discretes.size()));
    // With nothing reached no sprite is made and _fill stays empty, so the next layout takes this
    // creation path again.
    if (_fill.empty()) {
        _image_count = reached;
        if (reached > 0) {
            const SGuiProgressDiscrete& piece = _desc._discretes[reached - 1];
            MakeFillSprite(piece, piece._width, piece._height);
        }
        return;
    }
    // Same image as last time: nothing is reset, so the sprite's description is not replaced every
    // frame.
    if (reached == _image_count)
        return;
    _image_count = reached;
    CSprite& sprite = *_fill.front();
    if (reached == 0) {
        sprite.SetVisible(false);
        return;
    }
    const SGuiProgressDiscrete& piece = _desc._discretes[reached - 1];
    // An empty description stands in when the sprite cache is down.
    static const SSpriteDesc none;
    sprite.SetDescription(resources::sprite_cache.IsValid()
                              ? resources::sprite_cache->GetSprite(piece._sprite)
                              : none);
    sprite.SetPosition(_position.x + piece._offset.x, _position.y + piece._offset.y);
    // A piece without a given size takes the size of its texture rect.
    if (piece._width == 0.0f && piece._height == 0.0f)
        sprite.SetSize(sprite.GetTextureRect().GetSize());
    else
        sprite.SetSize(piece._width, piece._height);
    sprite.SetVisible(true);
}

void CGuiProgressBar::ApplyColorStage()
{
    // Truncated percent, so 0.999 counts as 99; the stage is looked up again only when that whole
    // percent changes.
    const int32_t percent = percent_of(GetProgress());
    if (percent == _color_percent)
        return;
    _color_percent = percent;
    // Takes the first stage whose key is at least the percent. Example: stages at 30, 70 and 100
    // give the colour of 70 at 50 percent; a percent above the last key keeps the current colour.
    const auto stage = _desc._colors.lower_bound(percent);
    if (stage == _desc._colors.end() || stage->second == _fill_color)
        return;
    _fill_color = stage->second;
    for (const boost::shared_ptr<CSprite>& sprite : _fill)
        sprite->SetColor(_fill_color);
}

void CGuiProgressBar::UpdateCrest(float dt)
{
    // The crest is shown only strictly between the bounds, so an empty or full bar has none.
    const bool shown = _shown != _min && _shown != _max;
    if (_crest_sprite)
        _crest_sprite->SetVisible(shown);
    if (_crest_emitter)
        _crest_emitter->SetVisible(shown);
    if (shown)
        PlaceCrest();
    // The sprite is sized on every call, with SizeCrest doing work only on a new percent; it is
    // animated only while visible, while the emitter is updated even when hidden.
    if (_crest_sprite) {
        SizeCrest();
        if (_crest_sprite->IsVisible())
            _crest_sprite->Update(dt);
    }
    if (_crest_emitter)
        _crest_emitter->Update(dt);
}

// Anchors the crest at the fill's leading edge: the middle of the right side for a horizontal bar,
// the centre of the top for a vertical one that grows upward, then adds the crest offset.
void CGuiProgressBar::PlaceCrest()
{
    core::point anchor;
    if (!_fill.empty()) {
        const core::rect& fill = _fill.back()->GetBounds();
        anchor = _horizontal ? core::point(fill.right, (fill.top + fill.bottom) / 2)
                             : core::point((fill.left + fill.right) / 2, fill.top);
    } else {
        // Without a fill sprite the crest stands at the first discrete's start, or at the
        // bar's own when the kind has none.
        SGuiProgressDiscrete piece;
        if (_desc._discretes.empty())
            piece._width = _size.x, piece._height = _size.y;
        else
            piece = _desc._discretes.front();
        anchor = _horizontal
                     ? core::point(_position.x + piece._offset.x,
                                   _position.y + piece._offset.y + piece._height / 2)
                     : core::point(_position.x + piece._offset.x + piece._width / 2,
                                   _position.y + piece._offset.y + piece._height);
    }
    const core::point place(anchor.x + _desc._crest_offset.x, anchor.y + _desc._crest_offset.y);
    if (_crest_sprite)
        _crest_sprite->SetPosition(place);
    if (_crest_emitter)
        _crest_emitter->SetPositionAsWhole(place);
}

// Same staging as the colours: the first size whose percent key is at least the current one,
// recomputed only when the whole percent changes; with no stage left the size stays as it was.
void CGuiProgressBar::SizeCrest()
{
    const int32_t percent = percent_of(GetProgress());
    if (percent == _size_percent)
        return;
    _size_percent = percent;
    _size_stage = _desc._crest_sizes.lower_bound(percent);
    if (_size_stage != _desc._crest_sizes.end())
        _crest_sprite->SetSize(_size_stage->second);
}

void CGuiProgressBar::Render()
{
    // Draws nothing for an empty or inverted range, as Update skips it too.
    if (_min >= _max)
        return;
    for (const boost::shared_ptr<CSprite>& sprite : _fill)
        gui_impl::render_visible(sprite);
    gui_impl::render_visible(_crest_sprite);
    gui_impl::render_visible(_crest_emitter);
}

bool CGuiProgressBar::OnMove(float* x, float* y)
{
    // The delta is taken from _position, so this must run while _position still holds the old
    // place.
    const float dx = *x - _position.x;
    const float dy = *y - _position.y;
    for (const boost::shared_ptr<CSprite>& sprite : _fill)
        sprite->MoveBy(dx, dy);
    if (_crest_sprite)
        _crest_sprite->MoveBy(dx, dy);
    if (_crest_emitter)
        _crest_emitter->SetPositionAsWhole(dx, dy, true);
    return true;
}

std::string CGuiProgressBar::GetDebugInfo(const CXmlNode& node) const
{
    return Describe("progressbar", node, "kind");
}

// A linear bar reports its full fill size, not the cropped one; a multi-image bar reports its
// image once one is made, and anything else falls back to the control rect.
core::rect CGuiProgressBar::GetBounds() const
{
    if (_desc._type == PROGRESS_LINEAR)
        return core::rect(_position, _fill_size);
    if (_desc._type == PROGRESS_MULTI_IMAGE && !_fill.empty())
        return _fill.front()->GetBounds();
    return CGuiControl::GetBounds();
}

} // namespace ovra

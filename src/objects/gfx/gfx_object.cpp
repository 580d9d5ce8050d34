/*
 * AGfxObject holds a drawable's position, transparency, scale, angle and size. Its effect state is
 * created only on first need and holds a fixed number of effect slots plus a transform record. In
 * that record each value has a base, owned by the object, and a delta that effects write each
 * frame. Update runs the subclass's own update, then UpdateEffects, which clears the deltas, lets
 * each slotted effect write into the record, copies the changed values back and fires the matching
 * On...Changed hooks. While the state exists, setters write into the record's bases; otherwise
 * they write straight into the fields, and they report what changed to a post-effecter. The
 * ApplyParent calls add a parent's values on top of the record without storing them in it.
 */
#include "objects/gfx_object.h"

#include "core/float_utils.h"

#include <algorithm>

namespace ovra {

namespace {

// SetSize raises each requested side to at least this value, so the ratio handed to
// scale_to_slider is never zero or negative.
constexpr float kMinimumSize = 0.01f;

// Runs f for the x axis and then the y axis of the points given.
template <class F>
void for_each_axis(F&& f)
{
    // The lambda receives pointer-to-member values, which lets one body handle either coordinate
    // of a core::point.
    f(&core::point::x);
    f(&core::point::y);
}

// An owner's set: with a transform record the base takes it and the visible value is base plus
// this frame's delta.
template <class T>
void set_layered(T& visible, SBaseDelta<T>* layered, const T& value, bool relative)
{
    if (layered) {
        // In relative mode the value is added to the base. A base of 10 plus a relative 5 gives a
        // base of 15, and the visible value becomes 15 plus the current delta.
        layered->_base = relative ? layered->_base + value : value;
        visible = layered->Get();
    } else {
        visible = relative ? visible + value : value;
    }
}

} // namespace

core::point scale_factors(const core::point& scale)
{
    return {core::slider_to_scale(scale.x), core::slider_to_scale(scale.y)};
}

AGfxObject::AGfxObject(float x, float y, float transparency, float scale_x, float scale_y,
                       float angle, IEffectObserver* observer)
    : _position(x, y), _transparency(transparency), _scale(scale_x, scale_y), _angle(angle),
      _observer(observer)
{
}

AGfxObject::AGfxObject(const AGfxObject& other)
    : IEffectTarget(other), _visible(other._visible), _position(other._position),
      _transparency(other._transparency), _scale(other._scale), _angle(other._angle),
      _base_size(other._base_size), _size(other._size), _observer(other._observer)
{
    // Without an effect state the member-wise copy above is complete.
    if (!other._effects)
        return;
    // The copy's own values are the source's bases: what effects and a parent added on top
    // is added again once the copy runs.
    STransformState& record = MakeEffectState()._transform;
    record = other._effects->_transform;
    // The copy starts with no pending changes or frame deltas; its first update rebuilds them from
    // its own effects.
    record._changes = 0;
    record._position._delta = {};
    record._transparency._delta = 0.0f;
    record._scale._delta = {};
    record._angle._delta = 0.0f;
    // The clones go in source order into the first free slots, so gaps close up: effects in slots
    // 0 and 2 of the source land in slots 0 and 1 of the copy.
    for (const boost::shared_ptr<AEffect>& effect : other._effects->_slots)
        if (effect)
            AddEffect(effect->Clone());
    // The post-effecter pointer is shared rather than cloned. Without one, the state is dropped
    // again if no clone could be attached.
    if (other._effects->_post_effecter)
        SetPostEffecter(other._effects->_post_effecter);
    else if (_effects->_attached == 0)
        _effects.reset();
}

AGfxObject::~AGfxObject()
{
    if (!_effects)
        return;
    // The effects are detached from an object that is already gone but for this base: their
    // stop reports find no record to recombine, so the effects still attached never run
    // against it and the parent has nothing left to place.
    const std::unique_ptr<SEffectState> state = std::move(_effects);
    for (const boost::shared_ptr<AEffect>& effect : state->_slots)
        if (effect)
            effect->Detach();
}

void AGfxObject::OnEffectEvent(int event, const core::variant& param,
                               const core::variant& param2)
{
    if (_observer)
        _observer->OnEffectEvent(event, param, param2);
}

AGfxObject::SEffectState& AGfxObject::MakeEffectState()
{
    if (!_effects) {
        _effects = std::make_unique<SEffectState>();
        STransformState& record = _effects->_transform;
        record._position._base = _position;
        record._transparency._base = _transparency;
        record._scale._base = _scale;
        record._angle._base = _angle;
        record._size = _size;
    }
    return *_effects;
}

int AGfxObject::AddEffect(const boost::shared_ptr<AEffect>& effect)
{
    // This returns -1 for a null effect or when every slot is taken, and the object is left
    // unchanged in both cases.
    if (!effect)
        return -1;
    SEffectState& state = MakeEffectState();
    const auto free_slot = std::find(state._slots.begin(), state._slots.end(), nullptr);
    if (free_slot == state._slots.end())
        return -1;
    // An effect drives one object at a time: take it off the one it sits on.
    if (effect->GetTarget() && effect->GetSlot() >= 0)
        effect->GetTarget()->RemoveEffect(effect);
    // The slot index is the free slot's distance from the start of the array.
    const int slot = static_cast<int>(free_slot - state._slots.begin());
    // An effect made for an object but never put into a slot is not attached anywhere yet.
    if (effect->GetSlot() < 0)
        effect->Attach(this, slot);
    *free_slot = effect;
    ++state._attached;
    // The result is the slot the effect itself reports after the steps above, not the index
    // computed earlier.
    return effect->GetSlot();
}

int AGfxObject::RemoveEffect(const boost::shared_ptr<AEffect>& effect)
{
    if (_effects && effect) {
        const int slot = effect->GetSlot();
        // Only the effect that actually sits in its reported slot is detached; a stale or foreign
        // slot number does nothing.
        if (slot >= 0 && slot < kEffectSlots && _effects->_slots[slot] == effect)
            DetachSlot(slot);
    }
    // This returns -1 in every case.
    return -1;
}

void AGfxObject::RemoveEffectAt(int slot)
{
    if (_effects && slot >= 0 && slot < kEffectSlots && _effects->_slots[slot])
        DetachSlot(slot);
}

void AGfxObject::DetachSlot(int slot)
{
    // Held here so that the effect outlives its own detach even when the slot was the last
    // owner.
    const boost::shared_ptr<AEffect> effect = _effects->_slots[slot];
    effect->Detach();
    _effects->_slots[slot].reset();
    // The state stays allocated even when this was the last attached effect.
    --_effects->_attached;
}

void AGfxObject::RemoveAllEffects(bool free_state)
{
    if (!_effects)
        return;
    for (int slot = 0; slot < kEffectSlots; ++slot) {
        const boost::shared_ptr<AEffect> effect = _effects->_slots[slot];
        if (!effect)
            continue;
        effect->Detach();
        _effects->_slots[slot].reset();
    }
    // Every slot is empty at this point, so the attached count is set to zero directly rather than
    // decremented.
    _effects->_attached = 0;
    // The state is freed only on request and only when no post-effecter still expects reports
    // through it.
    if (free_state && !_effects->_post_effecter)
        _effects.reset();
}

void AGfxObject::OnEffectActivity(bool was_active, bool is_active, int mask)
{
    if (!_effects)
        return;
    // Only real transitions change the running count. When the active state did not change, the
    // method returns without recombining.
    if (is_active) {
        if (!was_active)
            ++_effects->_running;
    } else if (was_active) {
        // The guard keeps a stop report with no matching start from driving the count below zero.
        if (_effects->_running > 0)
            --_effects->_running;
    } else {
        return;
    }
    // An effect that starts or stops inside this object's update has its values applied when
    // that update ends; a recombination now would drop what the effects wrote so far.
    if (!_effects->_updating)
        UpdateEffects(0.0f, mask);
}

bool AGfxObject::IsEffectRunning(int slot) const
{
    // A zero running count answers false without looking at the slot.
    if (!_effects || _effects->_running == 0 || slot < 0 || slot >= kEffectSlots)
        return false;
    const boost::shared_ptr<AEffect>& effect = _effects->_slots[slot];
    return effect && effect->IsActive() && !effect->IsPaused();
}

boost::shared_ptr<AEffect> AGfxObject::GetEffect(int slot) const
{
    if (!_effects || slot < 0 || slot >= kEffectSlots)
        return {};
    return _effects->_slots[slot];
}

void AGfxObject::Restart()
{
    // Each active effect is reset and then reported as still active with every mask bit set, so
    // the object recombines at once unless it is already inside an update.
    ForEachEffect(-1, [](AEffect& effect) {
        if (!effect.IsActive())
            return;
        effect.Reset(0);
        if (effect.GetTarget())
            effect.GetTarget()->OnEffectActivity(true, true, 0xFF);
    });
    OnRestart();
}

void AGfxObject::Update(float dt)
{
    OnUpdate(dt);
    // Effects are stepped only when something is attached or a post-effecter expects the combined
    // record.
    if (_effects && (_effects->_attached > 0 || _effects->_post_effecter))
        UpdateEffects(dt, 0xFF);
    OnPostUpdate(dt);
}

void AGfxObject::Render()
{
    if (_visible)
        OnRender();
}

bool AGfxObject::IsBusy()
{
    if (_effects && _effects->_running > 0)
        return true;
    return IsAnimating();
}

void AGfxObject::UpdateEffects(float dt, int mask)
{
    STransformState& record = _effects->_transform;
    // The deltas are cleared every frame, so effects add up from zero. Two effects adding 5 and 3
    // to the angle leave a delta of 8 on top of the base.
    record._changes = 0;
    record._position._delta = {};
    record._transparency._delta = 0.0f;
    record._scale._delta = {};
    record._angle._delta = 0.0f;

    _effects->_updating = true;
    for (int slot = 0; slot < kEffectSlots; ++slot) {
        // Held so that an effect that removes itself finishes its step.
        const boost::shared_ptr<AEffect> effect = _effects->_slots[slot];
        if (effect)
            effect->Update(dt, mask, record);
        // If an effect's step freed the state, the remaining slots and the copy-back are skipped.
        if (!_effects)
            return;
    }
    _effects->_updating = false;

    const int changes = record._changes;
    if (changes & POSITION) {
        _position = record._position.Get();
        if (changes & AS_WHOLE)
            OnPositionChangedAsWhole();
        else
            OnPositionChanged();
    }
    if (changes & TRANSPARENCY) {
        _transparency = record._transparency.Get();
        OnTransparencyChanged();
    }
    if (changes & (SCALE | SIZE)) {
        // When SIZE is set, the size wins over the scale. For a base width of 100 and a record
        // width of 150, the scale base becomes scale_to_slider(1.5). When only SCALE is set, the
        // size is derived from the scale base instead.
        for_each_axis([&](float core::point::*axis) {
            const float base = _base_size.*axis;
            if (base <= 0)
                return;
            if (changes & SIZE)
                record._scale._base.*axis = core::scale_to_slider(record._size.*axis / base);
            else
                record._size.*axis = core::slider_to_scale(record._scale._base.*axis) * base;
        });
        RecomputeSizeFromRecord();
        OnScaleChanged();
    }
    if (changes & ANGLE) {
        _angle = record._angle.Get();
        OnAngleChanged();
    }
    // The post-effecter receives the whole combined record together with the change bits of this
    // frame.
    if (_effects->_post_effecter)
        _effects->_post_effecter->OnChildTransform(this, record, record._changes);
}

void AGfxObject::RecomputeSizeFromRecord()
{
    const STransformState& record = _effects->_transform;
    _scale = record._scale.Get();
    for_each_axis([&](float core::point::*axis) {
        const float base = _base_size.*axis;
        if (base <= 0)
            return;
        // An axis with no scale delta this frame takes the record's size unchanged. An axis with a
        // delta recomputes its size from the visible scale, so an effect's scale reaches the drawn
        // size.
        _size.*axis = record._scale._delta.*axis == 0
                          ? record._size.*axis
                          : core::slider_to_scale(_scale.*axis) * base;
    });
}

void AGfxObject::TellPostEffecter(int bits)
{
    // The record is passed even when no effect ever wrote into it, so the post-effecter sees the
    // current bases.
    if (_effects && _effects->_post_effecter)
        _effects->_post_effecter->OnChildTransform(this, _effects->_transform, bits);
}

void AGfxObject::SetVisible(bool visible)
{
    // Setting the same visibility again fires no hook.
    if (visible == _visible)
        return;
    _visible = visible;
    OnVisibilityChanged();
}

void AGfxObject::MovePosition(float x, float y, bool relative)
{
    // This only moves the object; SetPosition and SetPositionAsWhole add the hook and the
    // post-effecter report.
    set_layered(_position, _effects ? &_effects->_transform._position : nullptr,
                core::point(x, y), relative);
}

void AGfxObject::SetPosition(float x, float y, bool relative)
{
    MovePosition(x, y, relative);
    OnPositionChanged();
    TellPostEffecter(POSITION);
}

void AGfxObject::SetPositionAsWhole(float x, float y, bool relative)
{
    MovePosition(x, y, relative);
    OnPositionChangedAsWhole();
    TellPostEffecter(POSITION | AS_WHOLE);
}

void AGfxObject::SetTransparency(float transparency, bool relative)
{
    set_layered(_transparency, _effects ? &_effects->_transform._transparency : nullptr,
                transparency, relative);
    OnTransparencyChanged();
    TellPostEffecter(TRANSPARENCY);
}

void AGfxObject::SetScale(float scale_x, float scale_y, bool relative)
{
    const core::point value(scale_x, scale_y);
    if (_effects) {
        STransformState& record = _effects->_transform;
        record._scale._base = relative ? record._scale._base + value : value;
        for_each_axis([&](float core::point::*axis) {
            // An axis with no base size keeps its size; only the scale base moves.
            if (_base_size.*axis > 0)
                record._size.*axis =
                    core::slider_to_scale(record._scale._base.*axis) * _base_size.*axis;
        });
        RecomputeSizeFromRecord();
    } else {
        _scale = relative ? _scale + value : value;
        for_each_axis([&](float core::point::*axis) {
            if (_base_size.*axis > 0)
                _size.*axis = core::slider_to_scale(_scale.*axis) * _base_size.*axis;
        });
    }
    OnScaleChanged();
    TellPostEffecter(SCALE);
}

void AGfxObject::SetSize(float width, float height, bool relative)
{
    const core::point value(width, height);
    // The flag stays false when neither axis has a base size, so no scale hook fires, but the
    // post-effecter is still told.
    bool sized = false;
    if (_effects) {
        STransformState& record = _effects->_transform;
        // In relative mode the value is added to the record's size. A width of 100 plus 20 gives
        // 120, which over a base of 80 makes the scale base scale_to_slider(1.5).
        const core::point wanted = relative ? record._size + value : value;
        for_each_axis([&](float core::point::*axis) {
            const float base = _base_size.*axis;
            if (base <= 0)
                return;
            sized = true;
            record._size.*axis = std::max(wanted.*axis, kMinimumSize);
            record._scale._base.*axis = core::scale_to_slider(record._size.*axis / base);
        });
        RecomputeSizeFromRecord();
    } else {
        const core::point wanted = relative ? _size + value : value;
        for_each_axis([&](float core::point::*axis) {
            const float base = _base_size.*axis;
            if (base <= 0)
                return;
            sized = true;
            _size.*axis = std::max(wanted.*axis, kMinimumSize);
            _scale.*axis = core::scale_to_slider(_size.*axis / base);
        });
    }
    if (sized)
        OnScaleChanged();
    TellPostEffecter(SIZE);
}

void AGfxObject::SetAngle(float degrees, bool relative)
{
    set_layered(_angle, _effects ? &_effects->_transform._angle : nullptr, degrees, relative);
    OnAngleChanged();
    TellPostEffecter(ANGLE);
}

void AGfxObject::SetBaseSize(float width, float height, bool reset_scale)
{
    _base_size.Set(width, height);
    if (_effects) {
        STransformState& record = _effects->_transform;
        if (reset_scale) {
            // Resetting zeroes the scale base, so the visible scale is the current delta alone.
            record._scale._base = {};
            _scale = record._scale.Get();
        }
        for_each_axis([&](float core::point::*axis) {
            const float base = _base_size.*axis;
            // An axis without a positive base size gets size 0.
            record._size.*axis = base > 0 ? core::slider_to_scale(_scale.*axis) * base : 0.0f;
        });
        _size = record._size;
    } else if (reset_scale) {
        _scale = {};
        _size = _base_size;
    } else {
        for_each_axis([&](float core::point::*axis) {
            const float base = _base_size.*axis;
            _size.*axis = base > 0 ? core::slider_to_scale(_scale.*axis) * base : 0.0f;
        });
    }
    // A reset changes the scale as well as the size, so both bits are reported.
    TellPostEffecter(reset_scale ? SIZE | SCALE : SIZE);
}

void AGfxObject::SetPostEffecter(IPostEffecter* post_effecter)
{
    if (post_effecter) {
        MakeEffectState()._post_effecter = post_effecter;
    } else if (_effects) {
        _effects->_post_effecter = nullptr;
        // The state is dropped only when no effect is attached either.
        if (_effects->_attached == 0)
            _effects.reset();
    }
}

IPostEffecter* AGfxObject::GetPostEffecter() const
{
    return _effects ? _effects->_post_effecter : nullptr;
}

void AGfxObject::NotifyPostEffecter()
{
    TellPostEffecter(0);
}

void AGfxObject::ApplyParentOffset(float dx, float dy)
{
    if (!_effects)
        return;
    // The parent's offset goes on top of base plus delta and is kept only in the visible field. A
    // record position of (10, 10) with an offset of (5, 0) shows at (15, 10).
    const core::point position = _effects->_transform._position.Get() + core::point(dx, dy);
    // A parent re-applies its values every frame; only a real change makes the object rebuild.
    if (position == _position)
        return;
    _position = position;
    OnPositionChanged();
}

void AGfxObject::ApplyParentScale(float scale_x, float scale_y)
{
    if (!_effects)
        return;
    // The parent's scale is added to the record's combined scale, and the size is derived from the
    // result on each axis that has a base size.
    const core::point scale = _effects->_transform._scale.Get() + core::point(scale_x, scale_y);
    core::point size = _size;
    for_each_axis([&](float core::point::*axis) {
        if (_base_size.*axis > 0)
            size.*axis = core::slider_to_scale(scale.*axis) * _base_size.*axis;
    });
    // The object fires its hook only when the scale or the size actually changed.
    if (scale == _scale && size == _size)
        return;
    _scale = scale;
    _size = size;
    OnScaleChanged();
}

void AGfxObject::ApplyParentAngle(float degrees)
{
    if (!_effects)
        return;
    // The parent's angle adds to the record's base plus delta. A combined 30 with a parent's 15
    // shows at 45.
    const float angle = _effects->_transform._angle.Get() + degrees;
    if (angle == _angle)
        return;
    _angle = angle;
    OnAngleChanged();
}

void AGfxObject::ApplyParentTransparency(float transparency)
{
    if (!_effects)
        return;
    // The parent's transparency adds in the same way, so a parent's fade reaches the child's
    // visible value.
    const float value = _effects->_transform._transparency.Get() + transparency;
    if (value == _transparency)
        return;
    _transparency = value;
    OnTransparencyChanged();
}

} // namespace ovra

/*
 * Implements the linear effects. ALinearEffect keeps the time, interpolates each step and finishes
 * the run, while each subclass's Write puts the value into its own property of the transform
 * record when the mask allows it. Clones are built anew from the stored settings, so they start at
 * time zero. CScaleEffect waits out its delay before the shared interpolation.
 */
#include "linear_effects.h"

#include <boost/make_shared.hpp>

ALinearEffect::ALinearEffect(float duration, float from, float to, bool autostart,
                             bool remove_when_done)
    : AEffect(nullptr), _duration(duration), _from(from), _to(to), _autostart(autostart),
      _remove_when_done(remove_when_done)
{
}

void ALinearEffect::OnAttached()
{
    // Autostart effects begin when they are attached to a target, not when they are constructed.
    if (_autostart)
        Start();
}

// Any nonzero argument jumps to the end, so the next Apply finishes at once.
void ALinearEffect::Reset(int to_end) { _time = to_end ? _duration : 0.0f; }

void ALinearEffect::Apply(float dt, int mask, ovra::STransformState& state)
{
    _time += dt;
    if (_time < _duration) {
        // For example, from 1 to 0 over 2 seconds gives a value of 0.75 at 0.5 seconds.
        Write(_from + _time / _duration * (_to - _from), mask, state);
        return;
    }
    // Stopping runs the target's effect pass again, which starts the frame's record afresh: the
    // end value is written after it.
    _time = 0.0f;
    Stop();
    Write(_to, mask, state);
    if (_remove_when_done)
        RemoveFromTarget();
}

CTransparencyEffect::CTransparencyEffect(float duration, float from, float to, bool autostart,
                                         bool remove_when_done)
    : ALinearEffect(duration, from, to, autostart, remove_when_done)
{
}

boost::shared_ptr<ovra::AEffect> CTransparencyEffect::Clone() const
{
    return boost::make_shared<CTransparencyEffect>(_duration, _from, _to, _autostart,
                                                   _remove_when_done);
}

void CTransparencyEffect::Write(float value, int mask, ovra::STransformState& state) const
{
    if (!(mask & ovra::TRANSPARENCY))
        return;
    state._transparency._base = value;
    state._changes |= ovra::TRANSPARENCY;
}

CRotateEffect::CRotateEffect(float duration, float from, float to, bool remove_when_done,
                             bool autostart)
    : ALinearEffect(duration, from, to, autostart, remove_when_done)
{
}

boost::shared_ptr<ovra::AEffect> CRotateEffect::Clone() const
{
    // Here remove_when_done comes before autostart, matching this class's constructor but not the
    // other classes'.
    return boost::make_shared<CRotateEffect>(_duration, _from, _to, _remove_when_done,
                                             _autostart);
}

void CRotateEffect::Write(float value, int mask, ovra::STransformState& state) const
{
    if (!(mask & ovra::ANGLE))
        return;
    state._angle._base = value;
    state._changes |= ovra::ANGLE;
}

CScaleEffect::CScaleEffect(float delay, float duration, float from, float to, bool autostart,
                           bool remove_when_done)
    : ALinearEffect(duration, from, to, autostart, remove_when_done), _delay(delay)
{
}

boost::shared_ptr<ovra::AEffect> CScaleEffect::Clone() const
{
    return boost::make_shared<CScaleEffect>(_delay, _duration, _from, _to, _autostart,
                                            _remove_when_done);
}

void CScaleEffect::Apply(float dt, int mask, ovra::STransformState& state)
{
    // The delay counts down each frame. A delay of 0.5 with a dt of 0.2 waits two frames, and the
    // third frame runs a full step of 0.2.
    if (_delay != 0.0f) {
        _delay -= dt;
        if (_delay > 0.0f)
            return;
        // The frame that ends the delay already scales by its whole step.
        _delay = 0.0f;
    }
    ALinearEffect::Apply(dt, mask, state);
}

void CScaleEffect::Write(float value, int mask, ovra::STransformState& state) const
{
    if (!(mask & ovra::SCALE))
        return;
    // Both axes get the same value.
    state._scale._base = {value, value};
    state._changes |= ovra::SCALE;
}

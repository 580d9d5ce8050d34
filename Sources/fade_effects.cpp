/*
 * Drives two transparency effects frame by frame: each Apply advances its own clock by dt, then,
 * if the mask includes transparency, writes the base value and flags the change. The blink wraps
 * its clock each period and never ends; the hover fade clamps at its end value, stops and detaches
 * itself.
 */
#include "fade_effects.h"

#include <boost/make_shared.hpp>

#include <cmath>

CBlinkEffect::CBlinkEffect(float period) : AEffect(nullptr), _period(period) {}

void CBlinkEffect::Apply(float dt, int mask, ovra::STransformState& state)
{
    _time += dt;
    float transparency = 0.0f;
    if (_period != 0.0f) {
        if (_time > _period)
            _time -= _period;
        // A triangle wave: with a period of 2, time 0 gives 1, time 1 gives 0 and time 2 gives 1
        // again. A zero period leaves the transparency at 0.
        transparency = std::fabs(1.0f - _time / (_period / 2.0f));
    }
    // The clock has already advanced, so the wave stays in step even while transparency is masked
    // out.
    if (!(mask & ovra::TRANSPARENCY))
        return;
    state._transparency._base = transparency;
    state._changes |= ovra::TRANSPARENCY;
}

CMouseInOutEffect::CMouseInOutEffect(float start_transparency, bool fade_in, float duration)
    : AEffect(nullptr), _start_transparency(start_transparency), _fade_in(fade_in),
      _duration(duration)
{
}

void CMouseInOutEffect::OnAttached()
{
    _time = 0.0f;
    Start();
}

void CMouseInOutEffect::Reset(int)
{
    // Sets the clock where the formula in Apply gives back the start transparency: fading in from
    // 0.25 over 2 seconds starts at 1.5, and (2 - 1.5) / 2 gives 0.25.
    _time = _fade_in ? _duration * (1.0f - _start_transparency) : _start_transparency * _duration;
}

boost::shared_ptr<ovra::AEffect> CMouseInOutEffect::Clone() const
{
    auto copy = boost::make_shared<CMouseInOutEffect>(_start_transparency, _fade_in, _duration);
    copy->_time = _time;
    return copy;
}

void CMouseInOutEffect::Apply(float dt, int mask, ovra::STransformState& state)
{
    _time += dt;
    bool done = false;
    float transparency = 0.0f;
    if (_fade_in) {
        transparency = _duration > 0.0f ? (_duration - _time) / _duration : 0.0f;
        done = transparency <= 0.0f;
        if (done)
            transparency = 0.0f;
    } else {
        transparency = _duration > 0.0f ? _time / _duration : 1.0f;
        done = transparency >= 1.0f;
        if (done)
            transparency = 1.0f;
    }
    // Stopping runs the target's effect pass again, which starts the frame's record afresh: the
    // end value is written after it.
    if (done)
        Stop();
    if (mask & ovra::TRANSPARENCY) {
        state._transparency._base = transparency;
        state._changes |= ovra::TRANSPARENCY;
    }
    if (done)
        RemoveFromTarget();
}

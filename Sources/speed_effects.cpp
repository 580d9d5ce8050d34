/*
 * Moves a point along a straight line from _from to _to at a constant velocity, and leaves to each
 * subclass how the point reached is written into the transform state. The duration is the larger
 * axis distance divided by the speed. Apply advances the effect's time each frame; on the last
 * frame it resets the time, stops, writes the end point and, if asked, removes itself from its
 * target.
 */
#include "speed_effects.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>

ASpeedEffect::ASpeedEffect(float speed, const ovra::core::point& from, const ovra::core::point& to,
                           bool remove_when_done, bool autostart)
    : AEffect(nullptr), _speed(speed), _from(from), _to(to), _remove_when_done(remove_when_done),
      _autostart(autostart)
{
    // Example: moving from (0,0) to (30,40) at speed 10 takes 4 seconds, with a velocity of
    // (7.5,10).
    const float distance = std::max(std::fabs(to.x - from.x), std::fabs(to.y - from.y));
    // A zero speed or distance leaves both the duration and the velocity at 0.
    if (speed != 0.0f && distance != 0.0f) {
        _duration = distance / speed;
        _velocity = (to - from) * (1.0f / _duration);
    }
}

void ASpeedEffect::OnAttached()
{
    if (_autostart)
        Start();
}

// A nonzero to_end jumps to the end of the move.
void ASpeedEffect::Reset(int to_end) { _time = to_end ? _duration : 0.0f; }

void ASpeedEffect::Apply(float dt, int mask, ovra::STransformState& state)
{
    _time += dt;
    const bool still = _velocity.x == 0.0f && _velocity.y == 0.0f;
    // Clamping keeps an overshooting frame from going past _to, because from + velocity × duration
    // lands exactly on it.
    if (_time >= _duration || still)
        _time = _duration;
    const ovra::core::point at = _from + _velocity * _time;
    if (_time != _duration) {
        Write(at, mask, state);
        return;
    }
    // Stopping runs the target's effect pass again, which starts the frame's record afresh: the
    // end point is written after it.
    _time = 0.0f;
    Stop();
    Write(at, mask, state);
    if (_remove_when_done)
        RemoveFromTarget();
}

COffsetEffect::COffsetEffect(float speed, const ovra::core::point& from,
                             const ovra::core::point& to, bool remove_when_done, bool autostart)
    : ASpeedEffect(speed, from, to, remove_when_done, autostart)
{
}

boost::shared_ptr<ovra::AEffect> COffsetEffect::Clone() const
{
    return boost::make_shared<COffsetEffect>(_speed, _from, _to, _remove_when_done, _autostart);
}

void COffsetEffect::Write(const ovra::core::point& at, int mask,
                          ovra::STransformState& state) const
{
    if (!(mask & ovra::POSITION))
        return;
    state._position._delta += at;
    state._changes |= ovra::POSITION | ovra::AS_WHOLE;
}

CMoveEffect::CMoveEffect(float speed, const ovra::core::point& from, const ovra::core::point& to,
                         bool relative, bool remove_when_done, bool autostart)
    : ASpeedEffect(speed, from, to, remove_when_done, autostart), _relative(relative)
{
}

boost::shared_ptr<ovra::AEffect> CMoveEffect::Clone() const
{
    return boost::make_shared<CMoveEffect>(_speed, _from, _to, _relative, _remove_when_done,
                                           _autostart);
}

void CMoveEffect::Write(const ovra::core::point& at, int mask, ovra::STransformState& state) const
{
    if (!(mask & ovra::POSITION))
        return;
    // Relative adds to the frame's position, just as COffsetEffect does; otherwise the base
    // position is replaced.
    if (_relative)
        state._position._delta += at;
    else
        state._position._base = at;
    state._changes |= ovra::POSITION;
}

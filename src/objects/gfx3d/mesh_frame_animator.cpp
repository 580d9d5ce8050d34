/*
 * Steps an animation through _count frames. Update turns elapsed time, scaled by _speed, into one
 * step per _period and moves the frame by ±1 with wrap-around. The mode bits choose a fixed or
 * random start, backward play, ping-pong and endless or counted loops. Start must be called before
 * Update plays anything, and a pass that ends without a loop stops on its last frame.
 */
#include "objects/mesh_frame_animator.h"

#include "core/parsers.h"
#include "core/random.h"

namespace ovra {

bool SMeshFrameAnimator::HasStartFrame() const
{
    return (_mode & (FIXEDSTART | RANDOMSTART)) != 0;
}

unsigned SMeshFrameAnimator::FirstFrame() const
{
    // This assumes a count above 0. With count 10, start 13 gives 3, and with no start frame,
    // backward play begins at 9.
    if (HasStartFrame())
        return _start_frame % _count;
    return (_mode & BACKWARD) ? _count - 1 : 0;
}

void SMeshFrameAnimator::Rewind(bool random_allowed)
{
    if (_count == 0)
        return;
    if ((_mode & RANDOMSTART) && random_allowed)
        _start_frame = static_cast<unsigned>(core::random(0, static_cast<int>(_count) - 1));
    _current = FirstFrame();
}

void SMeshFrameAnimator::Start()
{
    if (_count == 0 || ((_mode & FINITELOOP) && _loops == 0))
        return;
    _playing = true;
    _paused = false;
    _stop_requested = false;
    _passes = 0;
    _time = 0.0f;
    _direction = (_mode & BACKWARD) ? -1 : 1;
    _current = FirstFrame();
}

float SMeshFrameAnimator::GetDuration() const
{
    if (_speed == 0.0f)
        return 0.0f;
    float frames = static_cast<float>(_count);
    if ((_mode & PINGPONG) && _count > 0)
        frames = 2 * frames - 2;
    return frames * _period / _speed;
}

// A pass ends on the frame just before the start in the direction of play: count 10, start 3 and
// forward play end at 2. In ping-pong the direction turns at frame 0 and frame count − 1, and a
// pass ends only at the end reached on the return leg.
bool SMeshFrameAnimator::AtPassEnd()
{
    const unsigned start = _start_frame % _count;
    if (_direction > 0) {
        const unsigned end = HasStartFrame() ? (start + _count - 1) % _count : _count - 1;
        const bool at_end = _current == end;
        if (!(_mode & PINGPONG))
            return at_end;
        if (_current == _count - 1)
            _direction = -1;
        return at_end && (_mode & BACKWARD);
    }
    const unsigned end = HasStartFrame() ? (start + 1) % _count : 0;
    const bool at_end = _current == end;
    if (!(_mode & PINGPONG))
        return at_end;
    if (_current == 0)
        _direction = 1;
    return at_end && !(_mode & BACKWARD);
}

void SMeshFrameAnimator::StopHere()
{
    _playing = false;
    _paused = false;
    _stop_requested = false;
}

void SMeshFrameAnimator::Update(float dt)
{
    if (!_playing || _paused || _count == 0 || !(_period > 0.0f))
        return;
    _time += _speed * dt;
    // A large dt can take several steps in one call. A stop keeps the frame that ended the pass.
    while (_time >= _period) {
        _time -= _period;
        if (AtPassEnd()) {
            ++_passes;
            if (_stop_requested || !(_mode & (LOOP | FINITELOOP)) ||
                ((_mode & FINITELOOP) && _passes >= _loops)) {
                StopHere();
                return;
            }
        }
        const long long count = _count;
        // The count is added before the modulo, in a signed type, so stepping back from 0 gives (0
        // + 10 − 1) % 10 = 9.
        _current = static_cast<unsigned>((_current + count + _direction) % count);
    }
}

} // namespace ovra

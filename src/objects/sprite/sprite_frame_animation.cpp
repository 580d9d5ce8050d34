/*
 * CSpriteFrameAnimation steps a sprite through a list of texture rects, each with its own
 * duration, copied from a sprite description. Rewind and ChooseStartFrame place it at its start
 * frame. NextFrame advances by _direction, finds the end of a pass with AtPassEnd, and lets
 * EndPass count passes against the loop mode. ApplyFrame is the one place that sets the frame
 * duration and the bound sprite's texture rect.
 */
#include "objects/sprite_frame_animation.h"

#include "core/parsers.h"
#include "core/random.h"
#include "objects/sprite.h"

namespace ovra {

CSpriteFrameAnimation::CSpriteFrameAnimation(const SSpriteDesc& desc)
    : _frames(desc._frames), _count(static_cast<unsigned>(desc._frames.size())),
      _mode(desc._ani_mode), _loops(desc._loops),
      _start_frame(static_cast<unsigned>(desc._start_frame))
{
}

bool CSpriteFrameAnimation::IsValid() const
{
    // Playable only with frames and either endless looping or a nonzero loop count.
    return _count > 0 && ((_mode & LOOP) || _loops != 0);
}

void CSpriteFrameAnimation::OnBound()
{
    if ((_mode & AUTOSTART) && IsValid())
        Start();
    else
        Rewind();
}

bool CSpriteFrameAnimation::HasStartFrame() const
{
    return (_mode & (FIXEDSTART | RANDOMSTART)) != 0;
}

// A fixed start wraps into range, so start 7 with 5 frames is frame 2; without a start mode, a
// backward animation starts at the last frame.
void CSpriteFrameAnimation::ChooseStartFrame()
{
    if (_count == 0)
        return;
    if (_mode & RANDOMSTART)
        _start_frame = static_cast<unsigned>(core::random(0, static_cast<int>(_count) - 1));
    else if (_mode & FIXEDSTART)
        _start_frame %= _count;
    else
        _start_frame = (_mode & BACKWARD) ? _count - 1 : 0;
    _current = _start_frame;
}

void CSpriteFrameAnimation::Rewind()
{
    _passes = 0;
    _direction = (_mode & BACKWARD) ? -1 : 1;
    ChooseStartFrame();
    if (_count > 0)
        ApplyFrame(_current);
}

void CSpriteFrameAnimation::ApplyFrame(unsigned index)
{
    _current = index;
    SetFrameDuration(_frames[index]._time);
    if (CSprite* sprite = GetObject())
        sprite->SetTextureRect(_frames[index]._texture_rect);
}

// A pass ends on the frame before the start frame in the direction of travel: with 5 frames and
// start 2, forward ends at 1 and backward at 3.
bool CSpriteFrameAnimation::AtPassEnd() const
{
    if (_direction > 0)
        return _current == (HasStartFrame() ? (_start_frame + _count - 1) % _count : _count - 1);
    return _current == (HasStartFrame() ? (_start_frame + 1) % _count : 0);
}

bool CSpriteFrameAnimation::EndPass()
{
    ++_passes;
    if (IsStopRequested() || !(_mode & (LOOP | FINITELOOP)))
        return false;
    // With FINITELOOP and a loop count of 3, the third pass is the last.
    return !((_mode & FINITELOOP) && _passes >= _loops);
}

bool CSpriteFrameAnimation::NextFrame()
{
    if (_count == 0)
        return false;
    const bool forward = _direction > 0;
    const bool ping_pong = (_mode & PINGPONG) != 0;
    // With 3 frames forward in ping-pong the frames run 0, 1, 2, 1, 0: at 2 only the direction
    // turns, and at 0 the pass is counted.
    if (AtPassEnd()) {
        // A ping-pong turns at the far end and ends its pass back where it started.
        const bool at_far_end = forward != ((_mode & BACKWARD) != 0);
        if (ping_pong)
            _direction = -_direction;
        if ((!ping_pong || !at_far_end) && !EndPass())
            return false;
    }
    // Adding _count before the modulo makes a backward step from 0 land on the last frame.
    ApplyFrame((_current + _count + _direction) % _count);
    return true;
}

std::unique_ptr<AAnimation<CSprite>> CSpriteFrameAnimation::Clone() const
{
    return std::make_unique<CSpriteFrameAnimation>(*this);
}

void CSpriteFrameAnimation::SetMode(int mode)
{
    const int previous = _mode;
    _mode = mode;
    if (!IsPlaying()) {
        if ((_mode & AUTOSTART) && IsValid())
            Start();
        else
            Rewind();
    } else if ((previous ^ mode) & BACKWARD) {
        _direction = -_direction;
    }
}

void CSpriteFrameAnimation::SetFrame(unsigned index)
{
    if (_count > 0)
        ApplyFrame(index % _count);
}

void CSpriteFrameAnimation::SetStartFrame(unsigned index)
{
    if (_count == 0)
        return;
    _start_frame = index % _count;
    if (!IsPlaying() && HasStartFrame())
        ApplyFrame(_start_frame);
}

// A ping-pong pass shows each end frame once, so 4 frames give 6 steps.
int CSpriteFrameAnimation::GetLength() const
{
    if ((_mode & PINGPONG) && _count > 0)
        return static_cast<int>(2 * _count) - 2;
    return static_cast<int>(_count);
}

float CSpriteFrameAnimation::GetDuration() const
{
    if (GetSpeed() == 0.0f || _count == 0)
        return 0.0f;
    float sum = 0.0f;
    for (const SSpriteFrame& frame : _frames)
        sum += frame._time;
    // The same rule in seconds, divided by the playback speed; a speed of 0 reports 0.
    if (_mode & PINGPONG)
        sum = 2 * sum - _frames.front()._time - _frames.back()._time;
    return sum / GetSpeed();
}

} // namespace ovra

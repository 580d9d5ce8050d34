#include "effects/scroll_effect.h"

#include <boost/make_shared.hpp>

namespace ovra {

namespace {

// The shift that puts a box that left the wrap range on the side it moves to back just outside
// the other side; 0 while it has not left or does not move.
float wrap_shift(float speed, float low, float high, float range_low, float range_high)
{
    const float span = (range_high - range_low) + (high - low);
    if (speed > 0 && low > range_high)
        return -span;
    if (speed < 0 && high < range_low)
        return span;
    return 0.0f;
}

} // namespace

CScrollEffect::CScrollEffect(const CXmlNode& node) : AEffect(nullptr) { ReadDesc(node); }

CScrollEffect::CScrollEffect(const CScrollEffect& other)
    : AEffect(nullptr), _speed(other._speed), _wrap_rect(other._wrap_rect),
      _change_mask(other._change_mask), _start_pos(other._start_pos)
{
}

void CScrollEffect::ReadDesc(const CXmlNode& node)
{
    // Moved as a whole, an emitter carries its live particles along.
    _change_mask = node.GetBool("offset", false) ? POSITION | AS_WHOLE : POSITION;
    _speed = node.GetPoint("speed", {});
    _start_pos = node.GetPoint("start_pos", {});
    _wrap_rect = node.GetRect("rect", {});
}

boost::shared_ptr<AEffect> CScrollEffect::Clone() const
{
    return boost::make_shared<CScrollEffect>(*this);
}

void CScrollEffect::Reset(int /*where*/) { _offset = {_start_pos.x, _start_pos.y}; }

void CScrollEffect::Apply(float dt, int /*mask*/, STransformState& state)
{
    _offset.x += static_cast<double>(dt) * _speed.x;
    _offset.y += static_cast<double>(dt) * _speed.y;
    state._position._delta += core::point(static_cast<float>(_offset.x),
                                          static_cast<float>(_offset.y));
    state._changes |= _change_mask;

    const core::rect box(state._position.Get(), state._size);
    const core::point shift(
        wrap_shift(_speed.x, box.left, box.right, _wrap_rect.left, _wrap_rect.right),
        wrap_shift(_speed.y, box.top, box.bottom, _wrap_rect.top, _wrap_rect.bottom));
    state._position._delta += shift;
    _offset.x += shift.x;
    _offset.y += shift.y;
}

} // namespace ovra

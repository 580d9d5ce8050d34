#include "Scenes/City/firework_effect.h"

#include "Scenes/Common/panel_sounds.h"

#include "core/accessors.h"
#include "engine/media.h"

#include <boost/make_shared.hpp>

#include <algorithm>

namespace {

constexpr int default_volume = -200;
constexpr int default_pan = -201;
constexpr float default_speed = -202.0f;
constexpr float fade_out_time = 0.5f;
constexpr int fade_out_and_stop = -100;
constexpr int keep_pan = -101;
constexpr float keep_speed = -1.0f;

} // namespace

CFireworkEffect::CFireworkEffect(const FireworkDesc& desc, const ovra::core::point& start,
                                 const ovra::core::point& target, bool remove_at_end)
    : AEffect(nullptr), _desc(desc), _remove_at_end(remove_at_end), _start(start),
      _delta(target.x - start.x, target.y - start.y)
{
}

CFireworkEffect::~CFireworkEffect() = default;

void CFireworkEffect::OnAttached() { Start(); }

boost::shared_ptr<ovra::AEffect> CFireworkEffect::Clone() const
{
    const ovra::core::point target(_start.x + _delta.x, _start.y + _delta.y);
    return boost::make_shared<CFireworkEffect>(_desc, _start, target, _remove_at_end);
}

void CFireworkEffect::Apply(float dt, int mask, ovra::STransformState& state)
{
    // The first real frame of the flight; a firework waiting for its delay gets no frames.
    if (_elapsed == 0.0f && dt != 0.0f && ovra::engine::media.IsValid())
        _flight_channel = ovra::engine::media->PlaySound(_desc.flight_sound, default_volume, false,
                                                         default_pan, default_speed, nullptr,
                                                         true);
    _elapsed = std::min(_elapsed + dt, _desc.flight_time);
    const float f = _desc.flight_time > 0.0f ? _elapsed / _desc.flight_time : 0.0f;
    const ovra::core::point position(_start.x + f * _delta.x, _start.y + f * _delta.y);
    const bool arrived = _elapsed >= _desc.flight_time;
    // Stopping runs the target's effect pass again, which starts the frame's record afresh: the
    // position is written after it.
    if (arrived)
        Arrive();
    if (mask & ovra::POSITION) {
        state._position._base = position;
        state._changes |= ovra::POSITION;
    }
    if (arrived && _remove_at_end)
        RemoveFromTarget();
}

void CFireworkEffect::Arrive()
{
    _elapsed = 0.0f;
    if (_flight_channel)
        _flight_channel->Slide(fade_out_time, fade_out_and_stop, keep_pan, keep_speed);
    PlayPanelSound(_desc.explosion_sound);
    Stop();
}

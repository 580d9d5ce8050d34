/*
 * Moves a firework's rising emitter along a straight line. Each Apply adds dt to the elapsed time,
 * capped at the flight time, and writes the interpolated position into the transform state.
 * Reaching the end calls Arrive, which fades the flight sound, plays the explosion sound and stops
 * the effect.
 */
#include "Scenes/City/firework_effect.h"

#include "Scenes/Common/panel_sounds.h"

#include "core/accessors.h"
#include "engine/media.h"

#include <boost/make_shared.hpp>

#include <algorithm>

namespace {

constexpr float fade_out_time = 0.5f;

} // namespace

CFireworkEffect::CFireworkEffect(const FireworkDesc& desc, const ovra::core::point& start,
                                 const ovra::core::point& target, bool remove_at_end)
    : AEffect(nullptr), _desc(desc), _remove_at_end(remove_at_end), _start(start),
      _delta(target.x - start.x, target.y - start.y)
{
}

CFireworkEffect::~CFireworkEffect() = default;

void CFireworkEffect::OnAttached() { Start(); }

// Rebuilds the target from start plus delta; the clone refers to the same description and starts
// with no elapsed time.
boost::shared_ptr<ovra::AEffect> CFireworkEffect::Clone() const
{
    const ovra::core::point target(_start.x + _delta.x, _start.y + _delta.y);
    return boost::make_shared<CFireworkEffect>(_desc, _start, target, _remove_at_end);
}

void CFireworkEffect::Apply(float dt, int mask, ovra::STransformState& state)
{
    // The first real frame of the flight; a firework waiting for its delay gets no frames.
    if (_elapsed == 0.0f && dt != 0.0f && ovra::engine::media.IsValid())
        _flight_channel = ovra::engine::media->PlaySound(
            _desc.flight_sound, ovra::audio_default_volume, false, ovra::audio_default_pan,
            ovra::audio_default_speed, nullptr, true);
    _elapsed = std::min(_elapsed + dt, _desc.flight_time);
    // Example: with a flight time of 2 and 0.5 elapsed, f is 0.25, a quarter of the way. A zero
    // flight time gives f = 0 with elapsed already at the end, so the firework arrives on its
    // first frame at its start, which the widget has set to the target.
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
    // Detaches only when there is no explosion. Otherwise the effect stays on the emitter,
    // stopped, and the widget switches to the explosion once the emitter reports no running
    // effect.
    if (arrived && _remove_at_end)
        RemoveFromTarget();
}

void CFireworkEffect::Arrive()
{
    // Zeroed so that, if Apply runs again, the flight starts over from its start point and the
    // first-frame test plays the flight sound again.
    _elapsed = 0.0f;
    if (_flight_channel)
        _flight_channel->Slide(fade_out_time, ovra::audio_fade_out_and_stop, ovra::audio_keep_pan,
                               ovra::audio_keep_speed);
    PlayPanelSound(_desc.explosion_sound);
    Stop();
}

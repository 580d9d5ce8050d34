/*
 * Drives a label's colour from four spline tracks as the effect's progress runs through a pass.
 * Apply advances the progress, reverses the direction for ping-pong, writes the colour and stops
 * the effect at a finished pass, unless it loops and no stop was requested. Both constructors
 * reset to the start of the pass, so a copy begins anew.
 */
#include "color_effect.h"

#include "core/float_utils.h"
#include "core/parsers.h"
#include "effects/effect_pass.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cstdint>
#include <optional>

CColorEffect::CColorEffect(int ani_mode, float duration, ovra::IEffectTarget* target)
    : ALabelEffect(target), _ani_mode(ani_mode), _duration(duration)
{
    Reset(0);
}

CColorEffect::CColorEffect(const CColorEffect& other)
    : ALabelEffect(nullptr), _ani_mode(other._ani_mode), _duration(other._duration),
      _tracks(other._tracks)
{
    Reset(0);
}

void CColorEffect::SetTrack(EChannel channel, const std::vector<float>& times,
                            const std::vector<float>& values, bool linear)
{
    // at throws for a channel outside 0 to 3.
    _tracks.at(channel).Set(times, values,
                            linear ? ovra::BuildLinearTrack : ovra::BuildCubicTrack);
}

void CColorEffect::OnAttached()
{
    if (_ani_mode & ovra::AUTOSTART)
        Start();
}

void CColorEffect::Reset(int to_end)
{
    const bool backward = (_ani_mode & ovra::BACKWARD) != 0;
    // to_end flips the sense: a backward effect starts at progress 1 moving down, and its end is
    // progress 0.
    const bool at_end = to_end ? !backward : backward;
    _progress = at_end ? 1.0f : 0.0f;
    _direction = at_end ? -1 : 1;
}

boost::shared_ptr<ovra::AEffect> CColorEffect::Clone() const
{
    return boost::make_shared<CColorEffect>(*this);
}

void CColorEffect::Apply(float dt, int, ovra::STransformState&)
{
    // A paused effect gets 0 and never ends.
    const std::optional<float> end =
        dt > 0 ? ovra::advance_pass(_progress, _direction, dt, _duration, _ani_mode)
               : std::nullopt;
    if (end && (_ani_mode & ovra::PINGPONG))
        _direction = -_direction;
    WriteColor();
    if (end && ovra::is_pass_finished(*end, _ani_mode) &&
        (!(_ani_mode & ovra::LOOP) || IsStopRequested()))
        Stop();
}

void CColorEffect::WriteColor()
{
    ovra::CLabel* label = GetLabel();
    if (!label)
        return;
    uint32_t argb = 0;
    for (ovra::SSplineTrack& track : _tracks) {
        const float value = std::clamp(track.Evaluate(_progress), 0.0f, 255.0f);
        // Tracks run alpha, red, green, blue, so shifting by 8 bits for each packs them as
        // 0xAARRGGBB; alpha 255 with red 128 and the rest 0 gives 0xFF800000.
        argb = argb << 8 | static_cast<uint32_t>(ovra::core::saturate_to_int(value));
    }
    label->SetColor(argb);
}

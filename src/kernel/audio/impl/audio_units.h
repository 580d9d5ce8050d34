#pragma once

#include "kernel/audio.h"

#include <algorithm>
#include <cmath>

// Conversions between the engine's audio units (percent, hundredths, speed factors) and the
// mixer's (0..1, -1..1, Hz).
namespace ovra::kernel_impl::audio_units {

// -200 means full volume; negative volumes are silence.
inline int DefaultVolume(int volume)
{
    if (volume == audio_default_volume)
        return 100;
    return std::max(volume, 0);
}

// -201 means centre; anything else is held to -100..100.
inline int DefaultPan(int pan)
{
    if (pan == audio_default_pan)
        return 0;
    return std::clamp(pan, -100, 100);
}

// -202 means the recording's own rate; slower than 1/100 of it is not allowed.
inline float DefaultSpeed(float speed)
{
    if (speed == audio_default_speed)
        return 1.0f;
    return std::max(speed, 0.01f);
}

inline int Or(int value, int stand_in, int fallback) { return value == stand_in ? fallback : value; }
inline float Or(float value, float stand_in, float fallback)
{
    return value == stand_in ? fallback : value;
}

inline float ToLevel(int hundredths) { return static_cast<float>(hundredths) / 100.0f; }
inline int FromLevel(float level) { return static_cast<int>(std::lround(level * 100.0f)); }

} // namespace ovra::kernel_impl::audio_units

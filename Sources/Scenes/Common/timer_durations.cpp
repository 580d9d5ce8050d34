/*
 * Converts seconds from data to timer milliseconds, clamped at zero; one cuts through
 * saturate_to_int, the other rounds.
 */
#include "Scenes/Common/timer_durations.h"

#include "core/float_utils.h"

#include <algorithm>

uint32_t MillisecondsCut(float seconds)
{
    return static_cast<uint32_t>(std::max(0, ovra::core::saturate_to_int(seconds * 1000.0f)));
}

uint32_t MillisecondsRounded(float seconds)
{
    return static_cast<uint32_t>(std::max(0, ovra::core::round(seconds * 1000.0f)));
}

#pragma once

#include "core/float_utils.h"

#include <algorithm>
#include <cstdint>

// Seconds from data as a timer duration: whole milliseconds, cut toward zero, nothing below 0.
inline uint32_t WholeMilliseconds(float seconds)
{
    return static_cast<uint32_t>(std::max(0, ovra::core::saturate_to_int(seconds * 1000.0f)));
}

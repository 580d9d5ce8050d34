#pragma once

#include <climits>
#include <cmath>

namespace ovra::core {

inline float abs(float v) { return std::fabs(v); }
inline float sign(float v) { return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f); }
// To the nearest integer, halves to even (the processor's default rounding).
inline int round(float v) { return static_cast<int>(std::nearbyint(v)); }

// Toward zero like a cast, but held to int's range; not a number gives 0. For values read from
// data, where a plain cast of an out-of-range float is undefined.
inline int saturate_to_int(float v)
{
    if (std::isnan(v))
        return 0;
    if (v >= static_cast<float>(INT_MAX))
        return INT_MAX;
    if (v <= static_cast<float>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(v);
}

// Maps a signed control value to a zoom factor: -1 is 0.5, 0 is 1, 1 is 2.
inline float slider_to_scale(float v) { return v < 0 ? 1.0f / (1.0f - v) : v + 1.0f; }
inline float scale_to_slider(float s) { return s < 1 ? 1.0f - 1.0f / s : s - 1.0f; }

} // namespace ovra::core

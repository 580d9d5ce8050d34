#pragma once

#include <data_guard/float_to_int.h>

#include <cmath>

namespace ovra::core {

inline float abs(float v) { return std::fabs(v); }
inline float sign(float v) { return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f); }

// Toward zero like a cast, but held to int's range; not a number gives 0. For values read from
// data, where a plain cast of an out-of-range float is undefined.
using data_guard::saturate_to_int;

// To the nearest integer, halves to even (the processor's default rounding); held to int's
// range like saturate_to_int.
inline int round(float v) { return saturate_to_int(std::nearbyint(v)); }

inline float ms_to_seconds(int ms) { return static_cast<float>(ms) / 1000.0f; }

// Maps a signed control value to a zoom factor: -1 is 0.5, 0 is 1, 1 is 2.
inline float slider_to_scale(float v) { return v < 0 ? 1.0f / (1.0f - v) : v + 1.0f; }
inline float scale_to_slider(float s) { return s < 1 ? 1.0f - 1.0f / s : s - 1.0f; }

} // namespace ovra::core

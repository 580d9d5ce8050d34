#pragma once

#include "core/float_utils.h"

#include <cstdint>

namespace ovra::core {

// Colours are 32-bit ARGB: alpha in bits 24-31, red 16-23, green 8-15, blue 0-7.
constexpr uint32_t argb_alpha(uint32_t value) { return value >> 24; }
constexpr uint32_t argb_red(uint32_t value) { return (value >> 16) & 0xFF; }
constexpr uint32_t argb_green(uint32_t value) { return (value >> 8) & 0xFF; }
constexpr uint32_t argb_blue(uint32_t value) { return value & 0xFF; }
constexpr uint32_t make_argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b)
{
    return (a & 0xFF) << 24 | (r & 0xFF) << 16 | (g & 0xFF) << 8 | (b & 0xFF);
}

// The colour with its alpha replaced by one of 0 to 255.
constexpr uint32_t argb_with_alpha(uint32_t argb, uint32_t alpha)
{
    return (argb & 0x00FFFFFFu) | alpha << 24;
}

// The colour with its alpha multiplied by a factor and rounded; the factor holds to 0 to 1,
// not a number counts as 0.
inline uint32_t scale_alpha(uint32_t argb, float factor)
{
    const float held = factor >= 1.0f ? 1.0f : (factor > 0.0f ? factor : 0.0f);
    const int alpha = saturate_to_int(static_cast<float>(argb_alpha(argb)) * held + 0.5f);
    return (argb & 0x00FFFFFFu) | static_cast<uint32_t>(alpha) << 24;
}

} // namespace ovra::core

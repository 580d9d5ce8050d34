#pragma once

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

} // namespace ovra::core

#pragma once

#include <cstdint>

// The plain colours of the tests' art, as the pixel checks read them (0xRRGGBB).
inline constexpr uint32_t kBlack = 0x000000u;
inline constexpr uint32_t kWhite = 0xFFFFFFu;
inline constexpr uint32_t kRed = 0xFF0000u;
inline constexpr uint32_t kGreen = 0x00FF00u;
inline constexpr uint32_t kBlue = 0x0000FFu;
inline constexpr uint32_t kGrey = 0x808080u;
inline constexpr uint32_t kGold = 0xFFD700u;
inline constexpr uint32_t kYellow = 0xFFFF00u;

// The same as texels of full alpha (0xAARRGGBB).
inline constexpr uint32_t kOpaqueRed = 0xFF000000u | kRed;
inline constexpr uint32_t kOpaqueGreen = 0xFF000000u | kGreen;
inline constexpr uint32_t kOpaqueBlue = 0xFF000000u | kBlue;
inline constexpr uint32_t kOpaqueWhite = 0xFF000000u | kWhite;
inline constexpr uint32_t kOpaqueGrey = 0xFF000000u | kGrey;
inline constexpr uint32_t kOpaqueYellow = 0xFF000000u | kYellow;

#pragma once

#include <cstdint>
#include <cstdlib>

// Whether each of the red, green and blue channels of a pixel (0xRRGGBB, any alpha above) is
// within `tolerance` of the expected one's: drawing through filtering and blending is close,
// not exact.
inline bool rgb_near(uint32_t rgb, uint32_t expected, int tolerance = 8)
{
    for (int shift : {0, 8, 16})
        if (std::abs(static_cast<int>((rgb >> shift) & 0xFF) -
                     static_cast<int>((expected >> shift) & 0xFF)) > tolerance)
            return false;
    return true;
}

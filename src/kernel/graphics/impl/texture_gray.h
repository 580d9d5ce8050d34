#pragma once

#include <cstddef>
#include <cstdint>

namespace ovra::kernel_impl {

// Turns blue, green, red, alpha pixels gray in place: each colour byte becomes
// (6 x blue + 3 x green + red) / 10; alpha stays.
inline void GrayPixels(uint8_t* pixels, size_t count)
{
    for (size_t i = 0; i < count; ++i, pixels += 4) {
        const auto gray = static_cast<uint8_t>((6 * pixels[0] + 3 * pixels[1] + pixels[2]) / 10);
        pixels[0] = pixels[1] = pixels[2] = gray;
    }
}

} // namespace ovra::kernel_impl

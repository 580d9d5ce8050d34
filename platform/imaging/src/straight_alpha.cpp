/*
 * Copies premultiplied bgra8 rows into a packed straight-alpha Image by dividing each colour by
 * its alpha.
 */
#include "imaging/straight_alpha.h"

#include <cstddef>

namespace imaging {

Image straight_alpha(const ConstPixelRows& premultiplied)
{
    Image image;
    image.width = premultiplied.width;
    image.height = premultiplied.height;
    image.pixels.reserve(std::size_t{image.width} * image.height * 4);
    for (uint32_t y = 0; y < image.height; ++y) {
        const uint8_t* row = premultiplied.pixels + y * premultiplied.stride;
        for (uint32_t x = 0; x < image.width; ++x) {
            const uint8_t* p = row + std::size_t{x} * 4;
            const unsigned alpha = p[3];
            for (int c = 0; c < 3; ++c)
                image.pixels.push_back(
                    alpha == 0 ? 0 : static_cast<uint8_t>((p[c] * 255u + alpha / 2) / alpha));
            image.pixels.push_back(static_cast<uint8_t>(alpha));
        }
    }
    return image;
}

} // namespace imaging

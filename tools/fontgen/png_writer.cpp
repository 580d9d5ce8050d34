/*
 * Packs a width-by-height coverage map into RGBA texels, white with the coverage as alpha, and
 * saves them with imaging::save_png, reporting any failure on the standard error stream.
 */
#include "png_writer.h"

#include <imaging/encode.h>

#include <cstdio>

namespace fontgen {

bool write_coverage_png(const std::string& path, const std::vector<uint8_t>& coverage, int width,
                        int height)
{
    // The size product is taken in std::size_t so large sides cannot overflow int; a 512x512
    // texture needs exactly 262144 values.
    if (width <= 0 || height <= 0 ||
        coverage.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        std::fprintf(stderr, "fontgen: bad texture size %dx%d\n", width, height);
        return false;
    }
    // White ink in every texel, clear ones too: filtering mixes no other colour into the edges.
    imaging::Image image;
    image.width = static_cast<uint32_t>(width);
    image.height = static_cast<uint32_t>(height);
    image.pixels.assign(coverage.size() * 4, 255);
    for (std::size_t i = 0; i < coverage.size(); ++i)
        image.pixels[i * 4 + 3] = coverage[i];
    std::string error;
    if (!imaging::save_png(path, image, error)) {
        std::fprintf(stderr, "fontgen: %s\n", error.c_str());
        return false;
    }
    return true;
}

} // namespace fontgen

// artgen <picture> <file.png>: draws one of the game's pictures into a PNG file.

#include "pictures.h"

#include <imaging/alpha_bleed.h>
#include <imaging/encode.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

using surface_ptr = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using context_ptr = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

int usage()
{
    std::fprintf(stderr, "usage: artgen <picture> <file.png>\npictures:");
    for (const auto* list : {&artgen::pictures(), &artgen::label_pictures()})
        for (const artgen::Picture& picture : *list)
            std::fprintf(stderr, " %s", picture.name);
    std::fprintf(stderr, "\n");
    return 2;
}

// Cairo keeps colours premultiplied, so its clear pixels are black: the picture in straight
// alpha with the colour of its edges bled into them, so that filtering draws no dark rim.
imaging::Image straight_picture(cairo_surface_t* surface)
{
    cairo_surface_flush(surface);
    imaging::Image image;
    image.width = static_cast<uint32_t>(cairo_image_surface_get_width(surface));
    image.height = static_cast<uint32_t>(cairo_image_surface_get_height(surface));
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    for (uint32_t y = 0; y < image.height; ++y) {
        // Native-endian ARGB words: blue, green, red, alpha bytes on our little-endian targets.
        const unsigned char* row = data + static_cast<std::ptrdiff_t>(y) * stride;
        for (uint32_t x = 0; x < image.width; ++x) {
            const unsigned char* p = row + x * 4;
            const unsigned alpha = p[3];
            for (int c = 0; c < 3; ++c)
                image.pixels.push_back(
                    alpha == 0 ? 0 : static_cast<uint8_t>((p[c] * 255u + alpha / 2) / alpha));
            image.pixels.push_back(static_cast<uint8_t>(alpha));
        }
    }
    imaging::bleed_alpha(image);
    return image;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
        return usage();
    const artgen::Picture* picture = artgen::find_picture(argv[1]);
    if (!picture)
        return usage();

    const surface_ptr surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture->width, picture->height),
        &cairo_surface_destroy);
    {
        const context_ptr cairo(cairo_create(surface.get()), &cairo_destroy);
        picture->draw(cairo.get());
        if (cairo_status(cairo.get()) != CAIRO_STATUS_SUCCESS) {
            std::fprintf(stderr, "artgen: drawing %s failed\n", picture->name);
            return 1;
        }
    }
    std::string error;
    if (!imaging::save_png(argv[2], straight_picture(surface.get()), error)) {
        std::fprintf(stderr, "artgen: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

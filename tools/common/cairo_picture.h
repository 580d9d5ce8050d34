#pragma once

#include <cairo.h>
#include <imaging/alpha_bleed.h>
#include <imaging/straight_alpha.h>

#include <cstddef>
#include <cstdint>

namespace tools {

// What a Cairo image surface shows, as a picture for a texture: Cairo keeps colours
// premultiplied, so its clear pixels are black; the picture is in straight alpha with the
// colour of its edges bled into them, so that filtering draws no dark rim.
inline imaging::Image straight_picture(cairo_surface_t* surface)
{
    cairo_surface_flush(surface);
    // Native-endian ARGB words: blue, green, red, alpha bytes on our little-endian targets.
    imaging::Image image = imaging::straight_alpha(
        {cairo_image_surface_get_data(surface),
         static_cast<uint32_t>(cairo_image_surface_get_width(surface)),
         static_cast<uint32_t>(cairo_image_surface_get_height(surface)),
         static_cast<std::size_t>(cairo_image_surface_get_stride(surface))});
    imaging::bleed_alpha(image);
    return image;
}

} // namespace tools

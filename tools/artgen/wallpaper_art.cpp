#include "pictures.h"
#include "shapes.h"

#include <cmath>

namespace artgen {

// A wallpaper that ships with the game: deep blue falling to violet, with a few rings.
void draw_wallpaper(cairo_t* cairo)
{
    paint_vertical_shade(cairo, 768, {0.06, 0.10, 0.35}, {0.30, 0.08, 0.35});
    cairo_set_line_width(cairo, 6.0);
    for (int ring = 0; ring < 5; ++ring) {
        cairo_arc(cairo, 200 + 160 * ring, 384 + 90 * std::sin(ring), 40 + 14 * ring, 0, 2 * M_PI);
        cairo_set_source_rgba(cairo, 1.0, 0.8, 0.3, 0.5);
        cairo_stroke(cairo);
    }
}

} // namespace artgen

#include "shapes.h"

#include <cmath>

namespace artgen {

void rounded_rect(cairo_t* cairo, double x, double y, double w, double h, double r)
{
    cairo_new_sub_path(cairo);
    cairo_arc(cairo, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cairo, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cairo, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cairo, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cairo);
}

void fill_rounded(cairo_t* cairo, double x, double y, double w, double h, double r, double red,
                  double green, double blue)
{
    rounded_rect(cairo, x, y, w, h, r);
    cairo_set_source_rgb(cairo, red, green, blue);
    cairo_fill(cairo);
}

void disc(cairo_t* cairo, double cx, double cy, double r, double red, double green, double blue)
{
    cairo_arc(cairo, cx, cy, r, 0, 2 * M_PI);
    cairo_set_source_rgb(cairo, red, green, blue);
    cairo_fill(cairo);
}

} // namespace artgen

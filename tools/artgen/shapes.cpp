/*
 * Draws the shapes the pictures share on a Cairo context: rounded_rect only builds a path,
 * fill_rounded and disc fill theirs at once in one colour, paint_vertical_shade covers the whole
 * surface, and star_path adds a closed outline that the caller fills or strokes.
 */
#include "shapes.h"
#include "pictures.h"

#include <cmath>

namespace artgen {

void rounded_rect(cairo_t* cairo, double x, double y, double w, double h, double r)
{
    // The new sub-path keeps the outline from joining a current point; the four corner arcs then
    // run clockwise from the top right, and close_path adds the last edge.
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

void paint_vertical_shade(cairo_t* cairo, double height, const double (&top)[3],
                          const double (&bottom)[3])
{
    cairo_pattern_t* shade = cairo_pattern_create_linear(0, 0, 0, height);
    cairo_pattern_add_color_stop_rgb(shade, 0.0, top[0], top[1], top[2]);
    cairo_pattern_add_color_stop_rgb(shade, 1.0, bottom[0], bottom[1], bottom[2]);
    cairo_set_source(cairo, shade);
    cairo_paint(cairo);
    cairo_pattern_destroy(shade);
}

// Ten points start straight up and step 36 degrees, the even ones at radius and the odd ones at
// 0.45 of it; with no current point, the first line_to acts as a move_to.
void star_path(cairo_t* cairo, double cx, double cy, double radius)
{
    for (int i = 0; i < 10; ++i) {
        const double angle = -M_PI / 2 + i * M_PI / 5;
        const double r = i % 2 ? radius * 0.45 : radius;
        cairo_line_to(cairo, cx + r * std::cos(angle), cy + r * std::sin(angle));
    }
    cairo_close_path(cairo);
}

} // namespace artgen

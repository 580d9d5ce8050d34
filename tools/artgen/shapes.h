#pragma once

#include <cairo.h>

namespace artgen {

// Shapes the pictures share.
void rounded_rect(cairo_t* cairo, double x, double y, double w, double h, double r);
void fill_rounded(cairo_t* cairo, double x, double y, double w, double h, double r, double red,
                  double green, double blue);
void disc(cairo_t* cairo, double cx, double cy, double r, double red, double green, double blue);
// Paints the whole surface from one colour at the top to another at height.
void paint_vertical_shade(cairo_t* cairo, double height, const double (&top)[3],
                          const double (&bottom)[3]);

} // namespace artgen

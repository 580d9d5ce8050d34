#pragma once

#include <cairo.h>

namespace artgen {

// Shapes the pictures share.
void rounded_rect(cairo_t* cairo, double x, double y, double w, double h, double r);
void fill_rounded(cairo_t* cairo, double x, double y, double w, double h, double r, double red,
                  double green, double blue);
void disc(cairo_t* cairo, double cx, double cy, double r, double red, double green, double blue);

} // namespace artgen

#pragma once

#include <cairo.h>

namespace artgen {

// The closed path of a rectangle with corners rounded by r.
void rounded_rect(cairo_t* cairo, double x, double y, double w, double h, double r);
// A filled disc of the colour (components 0 to 1).
void disc(cairo_t* cairo, double cx, double cy, double r, double red, double green, double blue);

} // namespace artgen

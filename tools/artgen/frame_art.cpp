#include "pictures.h"

#include <cmath>

namespace artgen {
namespace {

constexpr double frame_cell = 48.0;

// A border tile: a wooden bar along one side of its frame_cell, or bent round a top corner.
void border(cairo_t* cairo, int index, bool left, bool top, bool right)
{
    cairo_identity_matrix(cairo);
    cairo_translate(cairo, index * frame_cell, 0);
    cairo_set_source_rgb(cairo, 0.45, 0.3, 0.16);
    if (left)
        cairo_rectangle(cairo, 30, top ? 30 : 0, 18, top ? 18 : frame_cell);
    if (right)
        cairo_rectangle(cairo, 0, top ? 30 : 0, 18, top ? 18 : frame_cell);
    if (top)
        cairo_rectangle(cairo, left ? 30 : 0, 30, left || right ? 18 : frame_cell, 18);
    cairo_fill_preserve(cairo);
    cairo_set_line_width(cairo, 2);
    cairo_set_source_rgba(cairo, 0.2, 0.12, 0.05, 0.8);
    cairo_stroke(cairo);
}

} // namespace

// The field's frame pieces, one frame_cell each: left, top-left corner, top, top-right corner,
// right.
void draw_field_border(cairo_t* cairo)
{
    border(cairo, 0, true, false, false);
    border(cairo, 1, true, true, false);
    border(cairo, 2, false, true, false);
    border(cairo, 3, false, true, true);
    border(cairo, 4, false, false, true);
}

// A cloth of small diamonds that repeats without a seam every 96 pixels.
void draw_field_back(cairo_t* cairo)
{
    cairo_set_source_rgb(cairo, 0.12, 0.16, 0.22);
    cairo_paint(cairo);
    cairo_set_source_rgb(cairo, 0.16, 0.21, 0.29);
    for (int y = 0; y < 4; ++y)
        for (int x = -1; x <= 4; ++x) {
            const double cx = x * 24.0 + (y % 2 ? 12.0 : 0.0);
            const double cy = y * 24.0 + 12.0;
            cairo_move_to(cairo, cx, cy - 8);
            cairo_line_to(cairo, cx + 8, cy);
            cairo_line_to(cairo, cx, cy + 8);
            cairo_line_to(cairo, cx - 8, cy);
            cairo_close_path(cairo);
        }
    cairo_fill(cairo);
}

} // namespace artgen

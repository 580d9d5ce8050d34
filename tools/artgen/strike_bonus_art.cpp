#include "pictures.h"

#include <cmath>

namespace artgen {
namespace {

// A hammer leaning right, its head top-left: 32 x 32 at (x, y).
void draw_hammer(cairo_t* cairo, double x, double y)
{
    cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
    cairo_set_source_rgb(cairo, 0.55, 0.35, 0.15);
    cairo_set_line_width(cairo, 4.0);
    cairo_move_to(cairo, x + 10, y + 10);
    cairo_line_to(cairo, x + 28, y + 28);
    cairo_stroke(cairo);
    cairo_save(cairo);
    cairo_translate(cairo, x + 10, y + 10);
    cairo_rotate(cairo, -M_PI / 4);
    cairo_rectangle(cairo, -11, -5, 22, 10);
    cairo_set_source_rgb(cairo, 0.6, 0.62, 0.68);
    cairo_fill_preserve(cairo);
    cairo_set_source_rgb(cairo, 0.25, 0.25, 0.3);
    cairo_set_line_width(cairo, 1.5);
    cairo_stroke(cairo);
    cairo_restore(cairo);
}

// A black bomb with a lit fuse: 32 x 32 at (x, y).
void draw_bomb(cairo_t* cairo, double x, double y)
{
    cairo_arc(cairo, x + 14, y + 18, 11, 0, 2 * M_PI);
    cairo_set_source_rgb(cairo, 0.12, 0.12, 0.15);
    cairo_fill(cairo);
    cairo_arc(cairo, x + 10, y + 14, 3, 0, 2 * M_PI);
    cairo_set_source_rgba(cairo, 1, 1, 1, 0.5);
    cairo_fill(cairo);
    cairo_set_line_width(cairo, 2.0);
    cairo_set_source_rgb(cairo, 0.7, 0.55, 0.3);
    cairo_move_to(cairo, x + 21, y + 9);
    cairo_curve_to(cairo, x + 24, y + 4, x + 27, y + 6, x + 28, y + 3);
    cairo_stroke(cairo);
    cairo_arc(cairo, x + 28, y + 3, 2.5, 0, 2 * M_PI);
    cairo_set_source_rgb(cairo, 1.0, 0.75, 0.1);
    cairo_fill(cairo);
}

// A golden five-pointed star: 32 x 32 at (x, y).
void draw_star(cairo_t* cairo, double x, double y)
{
    for (int i = 0; i < 10; ++i) {
        const double angle = -M_PI / 2 + i * M_PI / 5;
        const double r = i % 2 == 0 ? 15.0 : 6.5;
        const double px = x + 16 + r * std::cos(angle);
        const double py = y + 17 + r * std::sin(angle);
        if (i == 0)
            cairo_move_to(cairo, px, py);
        else
            cairo_line_to(cairo, px, py);
    }
    cairo_close_path(cairo);
    cairo_set_source_rgb(cairo, 1.0, 0.85, 0.15);
    cairo_fill_preserve(cairo);
    cairo_set_source_rgb(cairo, 0.75, 0.5, 0.05);
    cairo_set_line_width(cairo, 1.5);
    cairo_stroke(cairo);
}

} // namespace

// The cursors of the hammer (0, 0), the bomb (32, 0) and the star (64, 0), 32 x 32 each.
void draw_strike_bonus_art(cairo_t* cairo)
{
    draw_hammer(cairo, 0, 0);
    draw_bomb(cairo, 32, 0);
    draw_star(cairo, 64, 0);
}

} // namespace artgen

#include "pictures.h"

#include <cmath>

namespace artgen {
namespace {

// A ball with a light top-left, for the bonus cursors.
void shaded_ball(cairo_t* cairo, double cx, double cy, double r, double red, double green,
                 double blue)
{
    cairo_pattern_t* shade = cairo_pattern_create_radial(cx - r / 3, cy - r / 3, r / 8, cx, cy, r);
    cairo_pattern_add_color_stop_rgb(shade, 0.0, 1.0, 1.0, 0.9);
    cairo_pattern_add_color_stop_rgb(shade, 1.0, red, green, blue);
    cairo_set_source(cairo, shade);
    cairo_arc(cairo, cx, cy, r, 0, 2 * M_PI);
    cairo_fill(cairo);
    cairo_pattern_destroy(shade);
}

// An hourglass of blue sand in a wooden frame, 48 x 48 at (x, y).
void draw_hourglass(cairo_t* cairo, double x, double y)
{
    cairo_set_source_rgb(cairo, 0.45, 0.28, 0.12);
    cairo_rectangle(cairo, x + 8, y + 4, 32, 5);
    cairo_rectangle(cairo, x + 8, y + 39, 32, 5);
    cairo_fill(cairo);
    cairo_move_to(cairo, x + 12, y + 9);
    cairo_line_to(cairo, x + 36, y + 9);
    cairo_line_to(cairo, x + 26, y + 24);
    cairo_line_to(cairo, x + 36, y + 39);
    cairo_line_to(cairo, x + 12, y + 39);
    cairo_line_to(cairo, x + 22, y + 24);
    cairo_close_path(cairo);
    cairo_set_source_rgba(cairo, 0.85, 0.92, 1.0, 0.8);
    cairo_fill(cairo);
    cairo_move_to(cairo, x + 15, y + 39);
    cairo_line_to(cairo, x + 24, y + 30);
    cairo_line_to(cairo, x + 33, y + 39);
    cairo_close_path(cairo);
    cairo_set_source_rgb(cairo, 0.2, 0.45, 0.95);
    cairo_fill(cairo);
}

} // namespace

// The bonuses' own pictures in one 128 x 48 atlas: the time bonus's hourglass (0, 0, 48 x 48),
// the fireball cursor (48, 0, 32 x 32) and the super bomb cursor (80, 0, 32 x 32).
void draw_bonus_art(cairo_t* cairo)
{
    draw_hourglass(cairo, 0, 0);
    shaded_ball(cairo, 64, 16, 12, 0.95, 0.35, 0.05);
    shaded_ball(cairo, 96, 16, 12, 0.25, 0.25, 0.3);
    cairo_set_source_rgb(cairo, 1.0, 0.8, 0.2);
    cairo_set_line_width(cairo, 2.0);
    cairo_move_to(cairo, 104, 8);
    cairo_line_to(cairo, 110, 2);
    cairo_stroke(cairo);
}

// A soft white spark fading from the middle, the frame of every bonus particle.
void draw_spark(cairo_t* cairo)
{
    cairo_pattern_t* glow = cairo_pattern_create_radial(16, 16, 0, 16, 16, 16);
    cairo_pattern_add_color_stop_rgba(glow, 0.0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(glow, 0.4, 1, 1, 1, 0.6);
    cairo_pattern_add_color_stop_rgba(glow, 1.0, 1, 1, 1, 0);
    cairo_set_source(cairo, glow);
    cairo_paint(cairo);
    cairo_pattern_destroy(glow);
}

} // namespace artgen

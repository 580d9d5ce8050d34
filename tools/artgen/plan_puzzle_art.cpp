#include "pictures.h"
#include "shapes.h"

#include <cmath>

namespace artgen {
namespace {

// A tower under a sky, 128 x 96 at (x, y): the jigsaw's picture.
void tower_picture(cairo_t* cairo, double x, double y)
{
    cairo_save(cairo);
    cairo_rectangle(cairo, x, y, 128, 96);
    cairo_clip(cairo);
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, y, 0, y + 96);
    cairo_pattern_add_color_stop_rgb(sky, 0.0, 0.35, 0.6, 0.9);
    cairo_pattern_add_color_stop_rgb(sky, 1.0, 0.8, 0.9, 1.0);
    cairo_set_source(cairo, sky);
    cairo_paint(cairo);
    cairo_pattern_destroy(sky);
    cairo_set_source_rgb(cairo, 0.35, 0.6, 0.25);
    cairo_rectangle(cairo, x, y + 76, 128, 20);
    cairo_fill(cairo);
    cairo_set_source_rgb(cairo, 0.7, 0.62, 0.5);
    cairo_rectangle(cairo, x + 48, y + 24, 32, 56);
    cairo_fill(cairo);
    cairo_set_source_rgb(cairo, 0.75, 0.25, 0.2);
    cairo_move_to(cairo, x + 42, y + 26);
    cairo_line_to(cairo, x + 64, y + 6);
    cairo_line_to(cairo, x + 86, y + 26);
    cairo_close_path(cairo);
    cairo_fill(cairo);
    cairo_set_source_rgb(cairo, 0.3, 0.2, 0.15);
    cairo_rectangle(cairo, x + 58, y + 60, 12, 20);
    cairo_rectangle(cairo, x + 58, y + 36, 12, 10);
    cairo_fill(cairo);
    disc(cairo, x + 20, y + 18, 9, 1.0, 0.85, 0.3);
    cairo_restore(cairo);
}

// The circles' picture around (cx, cy): a sun face whose rays and mouth show which way is up.
void sun_picture(cairo_t* cairo, double cx, double cy)
{
    disc(cairo, cx, cy, 48, 0.3, 0.5, 0.85);
    cairo_set_source_rgb(cairo, 1.0, 0.8, 0.25);
    for (int ray = 0; ray < 8; ++ray) {
        const double a = ray * M_PI / 4;
        cairo_move_to(cairo, cx + 22 * std::cos(a - 0.2), cy + 22 * std::sin(a - 0.2));
        cairo_line_to(cairo, cx + 46 * std::cos(a), cy + 46 * std::sin(a));
        cairo_line_to(cairo, cx + 22 * std::cos(a + 0.2), cy + 22 * std::sin(a + 0.2));
        cairo_close_path(cairo);
    }
    cairo_fill(cairo);
    disc(cairo, cx, cy, 30, 0.95, 0.6, 0.2);
    disc(cairo, cx, cy, 15, 1.0, 0.85, 0.35);
    disc(cairo, cx - 6, cy - 4, 2.5, 0.2, 0.1, 0.05);
    disc(cairo, cx + 6, cy - 4, 2.5, 0.2, 0.1, 0.05);
    cairo_set_source_rgb(cairo, 0.5, 0.15, 0.05);
    cairo_set_line_width(cairo, 2);
    cairo_arc(cairo, cx, cy + 2, 7, 0.2 * M_PI, 0.8 * M_PI);
    cairo_stroke(cairo);
    cairo_set_source_rgb(cairo, 0.95, 0.95, 1.0);
    cairo_move_to(cairo, cx - 5, cy - 44);
    cairo_line_to(cairo, cx, cy - 34);
    cairo_line_to(cairo, cx + 5, cy - 44);
    cairo_close_path(cairo);
    cairo_fill(cairo);
}

// The part of the sun picture between radii inner and outer, centred in a square at (x, y).
void sun_ring(cairo_t* cairo, double x, double y, double inner, double outer)
{
    cairo_save(cairo);
    cairo_new_path(cairo);
    cairo_arc(cairo, x + outer, y + outer, outer, 0, 2 * M_PI);
    if (inner > 0) {
        cairo_new_sub_path(cairo);
        cairo_arc_negative(cairo, x + outer, y + outer, inner, 2 * M_PI, 0);
    }
    cairo_clip(cairo);
    sun_picture(cairo, x + outer, y + outer);
    cairo_restore(cairo);
}

// A meadow, 128 x 96 at (x, y): the search puzzle's background.
void meadow(cairo_t* cairo, double x, double y)
{
    cairo_pattern_t* grass = cairo_pattern_create_linear(0, y, 0, y + 96);
    cairo_pattern_add_color_stop_rgb(grass, 0.0, 0.45, 0.7, 0.3);
    cairo_pattern_add_color_stop_rgb(grass, 1.0, 0.25, 0.5, 0.2);
    cairo_set_source(cairo, grass);
    cairo_rectangle(cairo, x, y, 128, 96);
    cairo_fill(cairo);
    cairo_pattern_destroy(grass);
}

} // namespace

// The plans' mini-puzzles in one atlas: the jigsaw's tower (0, 0, 128 x 96), the search's
// meadow (0, 96, 128 x 96), the whole sun (128, 0, 96 x 96) and its rings (128, 96, 96 x 96;
// 0, 192, 64 x 64; 64, 192, 32 x 32), and the search's five items (16 x 16 from (96, 192)).
void draw_plan_puzzles(cairo_t* cairo)
{
    tower_picture(cairo, 0, 0);
    meadow(cairo, 0, 96);
    sun_ring(cairo, 128, 0, 0, 48);
    sun_ring(cairo, 128, 96, 32, 48);
    sun_ring(cairo, 0, 192, 16, 32);
    sun_ring(cairo, 64, 192, 0, 16);
    disc(cairo, 104, 200, 6, 0.9, 0.2, 0.2);
    star_path(cairo, 120, 200, 7);
    cairo_set_source_rgb(cairo, 1.0, 0.85, 0.2);
    cairo_fill(cairo);
    fill_rounded(cairo, 98, 210, 12, 12, 3, 0.3, 0.4, 0.9);
    cairo_set_source_rgb(cairo, 0.95, 0.95, 0.95);
    cairo_move_to(cairo, 120, 209);
    cairo_line_to(cairo, 127, 222);
    cairo_line_to(cairo, 113, 222);
    cairo_close_path(cairo);
    cairo_fill(cairo);
    disc(cairo, 104, 232, 6, 0.6, 0.3, 0.7);
    disc(cairo, 104, 232, 3, 0.95, 0.9, 0.4);
}

} // namespace artgen

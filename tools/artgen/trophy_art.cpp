#include "pictures.h"
#include "shapes.h"

#include <cmath>

namespace artgen {
namespace {

// A cup on a foot, 48 x 48 at (x, y), in one colour with a lighter rim.
void cup(cairo_t* cairo, double x, double y, double red, double green, double blue)
{
    cairo_set_source_rgb(cairo, red, green, blue);
    cairo_move_to(cairo, x + 10, y + 6);
    cairo_line_to(cairo, x + 38, y + 6);
    cairo_curve_to(cairo, x + 38, y + 24, x + 32, y + 30, x + 24, y + 30);
    cairo_curve_to(cairo, x + 16, y + 30, x + 10, y + 24, x + 10, y + 6);
    cairo_close_path(cairo);
    cairo_fill(cairo);
    cairo_rectangle(cairo, x + 21, y + 30, 6, 8);
    cairo_rectangle(cairo, x + 14, y + 38, 20, 5);
    cairo_fill(cairo);
    cairo_set_line_width(cairo, 3);
    cairo_arc(cairo, x + 9, y + 14, 6, M_PI / 2, 3 * M_PI / 2);
    cairo_stroke(cairo);
    cairo_arc_negative(cairo, x + 39, y + 14, 6, M_PI / 2, -M_PI / 2);
    cairo_stroke(cairo);
    cairo_set_source_rgba(cairo, 1.0, 1.0, 1.0, 0.45);
    cairo_rectangle(cairo, x + 10, y + 6, 28, 3);
    cairo_fill(cairo);
}

// A soft ring that lights the cup under the mouse.
void glow(cairo_t* cairo, double cx, double cy)
{
    cairo_pattern_t* light = cairo_pattern_create_radial(cx, cy, 8, cx, cy, 24);
    cairo_pattern_add_color_stop_rgba(light, 0.0, 1.0, 0.95, 0.6, 0.0);
    cairo_pattern_add_color_stop_rgba(light, 0.6, 1.0, 0.95, 0.6, 0.55);
    cairo_pattern_add_color_stop_rgba(light, 1.0, 1.0, 0.95, 0.6, 0.0);
    cairo_set_source(cairo, light);
    cairo_arc(cairo, cx, cy, 24, 0, 2 * M_PI);
    cairo_fill(cairo);
    cairo_pattern_destroy(light);
}


// The emblem of the player's standing in the town, 64 x 64 at (x, y): a gold medallion with a
// laurel of leaves round a navy field that holds a small town of a tower and two roofs.
void emblem(cairo_t* cairo, double x, double y)
{
    const double cx = x + 32, cy = y + 32;
    cairo_pattern_t* gold = cairo_pattern_create_linear(x, y, x + 64, y + 64);
    cairo_pattern_add_color_stop_rgb(gold, 0.0, 1.0, 0.94, 0.63);
    cairo_pattern_add_color_stop_rgb(gold, 1.0, 0.80, 0.58, 0.11);
    cairo_set_source(cairo, gold);
    cairo_arc(cairo, cx, cy, 29, 0, 2 * M_PI);
    cairo_fill_preserve(cairo);
    cairo_set_source_rgb(cairo, 0.48, 0.35, 0.06);
    cairo_set_line_width(cairo, 1.5);
    cairo_stroke(cairo);
    cairo_set_source_rgb(cairo, 0.12, 0.16, 0.29);
    cairo_arc(cairo, cx, cy, 21, 0, 2 * M_PI);
    cairo_fill(cairo);
    // Laurel leaves along the ring, on both sides, open at the top.
    cairo_set_source_rgb(cairo, 0.40, 0.56, 0.20);
    for (int side = -1; side <= 1; side += 2)
        for (int leaf = 0; leaf < 5; ++leaf) {
            const double angle = M_PI / 2 + side * (0.35 + leaf * 0.42);
            cairo_save(cairo);
            cairo_translate(cairo, cx + 25 * std::cos(angle), cy + 25 * std::sin(angle));
            cairo_rotate(cairo, angle + side * M_PI / 2);
            cairo_scale(cairo, 4.2, 1.8);
            cairo_arc(cairo, 0, 0, 1, 0, 2 * M_PI);
            cairo_restore(cairo);
            cairo_fill(cairo);
        }
    // The town: a tower between two houses, in gold.
    cairo_set_source(cairo, gold);
    cairo_rectangle(cairo, cx - 4, cy - 10, 8, 20);
    cairo_move_to(cairo, cx - 6, cy - 10);
    cairo_line_to(cairo, cx, cy - 17);
    cairo_line_to(cairo, cx + 6, cy - 10);
    cairo_close_path(cairo);
    for (int side = -1; side <= 1; side += 2) {
        const double left = side < 0 ? cx - 15 : cx + 5;
        cairo_rectangle(cairo, left, cy, 10, 10);
        cairo_move_to(cairo, left - 1, cy);
        cairo_line_to(cairo, left + 5, cy - 6);
        cairo_line_to(cairo, left + 11, cy);
        cairo_close_path(cairo);
    }
    cairo_fill(cairo);
    cairo_pattern_destroy(gold);
    // Lit windows and a door.
    cairo_set_source_rgb(cairo, 0.12, 0.16, 0.29);
    cairo_rectangle(cairo, cx - 1.5, cy - 6, 3, 4);
    cairo_rectangle(cairo, cx - 2, cy + 4, 4, 6);
    cairo_fill(cairo);
}

} // namespace

// The trophy room in one atlas: the won and not-won cup (0, 0) and (48, 0), the glow (96, 0),
// a beam (144, 0, 16 x 96), the sun (160, 0, 64 x 64), the epoch emblem (0, 48, 64 x 64) and a
// dark backdrop tile (224, 0, 16 x 16).
void draw_trophy_art(cairo_t* cairo)
{
    cup(cairo, 0, 0, 0.95, 0.75, 0.15);
    cup(cairo, 48, 0, 0.40, 0.42, 0.48);
    glow(cairo, 120, 24);
    cairo_pattern_t* beam = cairo_pattern_create_linear(144, 0, 160, 0);
    cairo_pattern_add_color_stop_rgba(beam, 0.0, 1.0, 0.9, 0.5, 0.0);
    cairo_pattern_add_color_stop_rgba(beam, 0.5, 1.0, 0.9, 0.5, 0.9);
    cairo_pattern_add_color_stop_rgba(beam, 1.0, 1.0, 0.9, 0.5, 0.0);
    cairo_set_source(cairo, beam);
    cairo_rectangle(cairo, 144, 0, 16, 96);
    cairo_fill(cairo);
    cairo_pattern_destroy(beam);
    disc(cairo, 192, 32, 28, 1.0, 0.8, 0.25);
    disc(cairo, 192, 32, 20, 1.0, 0.93, 0.55);
    emblem(cairo, 0, 48);
    cairo_set_source_rgb(cairo, 0.06, 0.07, 0.16);
    cairo_rectangle(cairo, 224, 0, 16, 16);
    cairo_fill(cairo);
}

} // namespace artgen

#include "pictures.h"

#include <algorithm>
#include <cmath>

namespace artgen {
namespace {

// A cup on a foot, 48 x 48 at (x, y), lit from the top left: the bowl shaded from a light left
// to a deeper right, the handles, stem and foot in the same colour, everything outlined in a
// darker shade of it, and a highlight down the bowl's left side.
void cup(cairo_t* cairo, double x, double y, double red, double green, double blue)
{
    const double dark = 0.5;
    const auto bowl = [&] {
        cairo_move_to(cairo, x + 10, y + 6);
        cairo_line_to(cairo, x + 38, y + 6);
        cairo_curve_to(cairo, x + 38, y + 24, x + 32, y + 30, x + 24, y + 30);
        cairo_curve_to(cairo, x + 16, y + 30, x + 10, y + 24, x + 10, y + 6);
        cairo_close_path(cairo);
    };
    const auto handles = [&] {
        cairo_new_sub_path(cairo);
        cairo_arc(cairo, x + 9, y + 14, 6, M_PI / 2, 3 * M_PI / 2);
        cairo_new_sub_path(cairo);
        cairo_arc_negative(cairo, x + 39, y + 14, 6, M_PI / 2, -M_PI / 2);
    };
    const auto base = [&] {
        cairo_rectangle(cairo, x + 21, y + 29, 6, 10);
        cairo_rectangle(cairo, x + 14, y + 38, 20, 5);
    };
    // The outline first, wide enough to show round what is drawn over it.
    cairo_set_source_rgb(cairo, red * dark, green * dark, blue * dark);
    cairo_set_line_width(cairo, 5);
    handles();
    cairo_stroke(cairo);
    cairo_set_line_width(cairo, 3);
    cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
    bowl();
    cairo_stroke(cairo);
    base();
    cairo_stroke(cairo);
    cairo_set_source_rgb(cairo, red, green, blue);
    cairo_set_line_width(cairo, 2.5);
    handles();
    cairo_stroke(cairo);
    base();
    cairo_fill(cairo);
    cairo_pattern_t* shade = cairo_pattern_create_linear(x + 10, y, x + 38, y);
    cairo_pattern_add_color_stop_rgb(shade, 0.0, std::min(1.0, red * 1.25),
                                     std::min(1.0, green * 1.25), std::min(1.0, blue * 1.25));
    cairo_pattern_add_color_stop_rgb(shade, 1.0, red * 0.75, green * 0.75, blue * 0.75);
    cairo_set_source(cairo, shade);
    bowl();
    cairo_fill(cairo);
    cairo_pattern_destroy(shade);
    cairo_set_source_rgba(cairo, 1.0, 1.0, 1.0, 0.5);
    cairo_rectangle(cairo, x + 11, y + 7, 26, 2);
    cairo_fill(cairo);
    cairo_set_source_rgba(cairo, 1.0, 1.0, 1.0, 0.35);
    cairo_move_to(cairo, x + 14, y + 11);
    cairo_curve_to(cairo, x + 14, y + 20, x + 16, y + 24, x + 19, y + 26);
    cairo_set_line_width(cairo, 2.5);
    cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cairo);
    cairo_set_line_cap(cairo, CAIRO_LINE_CAP_BUTT);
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

// The light that falls on a won cup, 96 x 128 at (x, y): a cone from a narrow top to the width
// of the cup's stand, faint above and warm where it meets the cup, with soft sides (nested cones
// of little light each) and a pool of light on the stand at its foot.
void beam(cairo_t* cairo, double x, double y)
{
    constexpr double width = 96, height = 128;
    constexpr int layers = 8;
    const double cx = x + width / 2;
    cairo_pattern_t* fall = cairo_pattern_create_linear(x, y, x, y + height);
    cairo_pattern_add_color_stop_rgba(fall, 0.0, 1.0, 0.92, 0.62, 0.0);
    cairo_pattern_add_color_stop_rgba(fall, 0.55, 1.0, 0.92, 0.62, 0.06);
    cairo_pattern_add_color_stop_rgba(fall, 1.0, 1.0, 0.88, 0.50, 0.10);
    cairo_set_source(cairo, fall);
    for (int layer = 0; layer < layers; ++layer) {
        const double share = 1.0 - static_cast<double>(layer) / layers;
        const double top = 4 + 10 * share, bottom = 14 + 30 * share;
        cairo_move_to(cairo, cx - top, y);
        cairo_line_to(cairo, cx + top, y);
        cairo_line_to(cairo, cx + bottom, y + height - 12);
        cairo_line_to(cairo, cx - bottom, y + height - 12);
        cairo_close_path(cairo);
        cairo_fill(cairo);
    }
    cairo_pattern_destroy(fall);
    cairo_pattern_t* pool = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(pool, 0.0, 1.0, 0.90, 0.55, 0.55);
    cairo_pattern_add_color_stop_rgba(pool, 1.0, 1.0, 0.90, 0.55, 0.0);
    cairo_save(cairo);
    cairo_translate(cairo, cx, y + height - 12);
    cairo_scale(cairo, 44, 10);
    cairo_set_source(cairo, pool);
    cairo_arc(cairo, 0, 0, 1, 0, 2 * M_PI);
    cairo_fill(cairo);
    cairo_restore(cairo);
    cairo_pattern_destroy(pool);
}

// The sun that rises when every cup is won, 64 x 64 round (cx, cy): twelve rays round a disc
// shaded from a light top left, each outlined in a darker orange.
void sun(cairo_t* cairo, double cx, double cy)
{
    constexpr int rays = 12;
    for (int ray = 0; ray < rays; ++ray) {
        const double angle = 2 * M_PI * ray / rays;
        const double side = M_PI / rays * 0.55;
        cairo_move_to(cairo, cx + 17 * std::cos(angle - side), cy + 17 * std::sin(angle - side));
        cairo_line_to(cairo, cx + 29 * std::cos(angle), cy + 29 * std::sin(angle));
        cairo_line_to(cairo, cx + 17 * std::cos(angle + side), cy + 17 * std::sin(angle + side));
        cairo_close_path(cairo);
    }
    cairo_set_source_rgb(cairo, 1.0, 0.78, 0.22);
    cairo_fill_preserve(cairo);
    cairo_set_source_rgb(cairo, 0.72, 0.42, 0.05);
    cairo_set_line_width(cairo, 1.5);
    cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cairo);
    cairo_pattern_t* face = cairo_pattern_create_radial(cx - 6, cy - 6, 2, cx, cy, 19);
    cairo_pattern_add_color_stop_rgb(face, 0.0, 1.0, 0.97, 0.78);
    cairo_pattern_add_color_stop_rgb(face, 1.0, 1.0, 0.76, 0.20);
    cairo_set_source(cairo, face);
    cairo_arc(cairo, cx, cy, 18, 0, 2 * M_PI);
    cairo_fill_preserve(cairo);
    cairo_pattern_destroy(face);
    cairo_set_source_rgb(cairo, 0.72, 0.42, 0.05);
    cairo_set_line_width(cairo, 2);
    cairo_stroke(cairo);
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
// the sun (160, 0, 64 x 64), the epoch emblem (0, 48, 64 x 64), a dark backdrop tile (224, 0,
// 16 x 16) and the beam (160, 64, 96 x 128).
void draw_trophy_art(cairo_t* cairo)
{
    cup(cairo, 0, 0, 0.95, 0.75, 0.15);
    cup(cairo, 48, 0, 0.40, 0.42, 0.48);
    glow(cairo, 120, 24);
    beam(cairo, 160, 64);
    sun(cairo, 192, 32);
    emblem(cairo, 0, 48);
    cairo_set_source_rgb(cairo, 0.06, 0.07, 0.16);
    cairo_rectangle(cairo, 224, 0, 16, 16);
    cairo_fill(cairo);
}

} // namespace artgen

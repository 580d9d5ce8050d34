#include "pictures.h"

#include <algorithm>
#include <cmath>

namespace artgen {
namespace {

// The pictures of the playing field share one atlas of 48 x 48 cells, eight to a row:
// row 0 the seven plain balls and the selection ring; row 1 the four bonus balls, the puzzle,
// multi and bomb balls; row 2 the two lock levels, the switched-off cover and the three
// freeze levels; row 3 the three tiles (the floor and two puzzle tiles) and the same lit by the
// light wave. data/Settings/graphics.xml cuts the sprites at these places.
constexpr double cell = 48.0;

struct Rgb {
    double r, g, b;
};

void at_cell(cairo_t* cairo, int column, int row)
{
    cairo_identity_matrix(cairo);
    cairo_translate(cairo, column * cell + cell / 2, row * cell + cell / 2);
}

// A shaded ball of radius 19 with a highlight at its upper left.
void ball(cairo_t* cairo, const Rgb& colour)
{
    cairo_pattern_t* shade = cairo_pattern_create_radial(-6, -7, 2, 0, 0, 19);
    cairo_pattern_add_color_stop_rgb(shade, 0, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(shade, 0.35, colour.r, colour.g, colour.b);
    cairo_pattern_add_color_stop_rgb(shade, 1, colour.r * 0.45, colour.g * 0.45,
                                     colour.b * 0.45);
    cairo_arc(cairo, 0, 0, 19, 0, 2 * M_PI);
    cairo_set_source(cairo, shade);
    cairo_fill(cairo);
    cairo_pattern_destroy(shade);
}


void draw_plain_balls(cairo_t* cairo)
{
    const Rgb colours[] = {{0.9, 0.15, 0.15},  {0.2, 0.75, 0.2},  {0.2, 0.4, 0.95},
                           {0.95, 0.85, 0.15}, {0.65, 0.25, 0.85}, {0.95, 0.55, 0.1},
                           {0.15, 0.8, 0.85}};
    for (int i = 0; i < 7; ++i) {
        at_cell(cairo, i, 0);
        ball(cairo, colours[i]);
    }
    at_cell(cairo, 7, 0);
    cairo_arc(cairo, 0, 0, 21.5, 0, 2 * M_PI);
    cairo_set_line_width(cairo, 3);
    cairo_set_source_rgba(cairo, 1, 1, 1, 0.9);
    cairo_stroke(cairo);
}

void draw_special_balls(cairo_t* cairo)
{
    // Bonus balls: gold, each with a star of its own colour.
    const Rgb marks[] = {{0.55, 0.35, 0.15}, {0.5, 0.5, 0.55}, {0.2, 0.6, 0.3}, {0.7, 0.1, 0.2}};
    for (int i = 0; i < 4; ++i) {
        at_cell(cairo, i, 1);
        ball(cairo, {0.95, 0.75, 0.2});
        star_path(cairo, 0, 0, 9);
        cairo_set_source_rgb(cairo, marks[i].r, marks[i].g, marks[i].b);
        cairo_fill(cairo);
    }
    at_cell(cairo, 4, 1); // puzzle ball
    ball(cairo, {0.85, 0.85, 0.85});
    cairo_rectangle(cairo, -7, -7, 14, 14);
    cairo_set_source_rgb(cairo, 0.3, 0.3, 0.35);
    cairo_fill(cairo);
    at_cell(cairo, 5, 1); // multi ball: every colour
    for (int i = 0; i < 6; ++i) {
        const double from = i * M_PI / 3;
        cairo_move_to(cairo, 0, 0);
        cairo_arc(cairo, 0, 0, 19, from, from + M_PI / 3);
        cairo_close_path(cairo);
        cairo_set_source_rgb(cairo, (i % 3 == 0) ? 0.95 : 0.3, (i % 3 == 1) ? 0.9 : 0.3,
                             (i % 3 == 2) ? 0.95 : 0.3);
        cairo_fill(cairo);
    }
    at_cell(cairo, 6, 1); // bomb ball
    ball(cairo, {0.25, 0.25, 0.3});
    cairo_move_to(cairo, 8, -14);
    cairo_line_to(cairo, 14, -20);
    cairo_set_line_width(cairo, 3);
    cairo_set_source_rgb(cairo, 0.95, 0.6, 0.1);
    cairo_stroke(cairo);
}

void draw_covers(cairo_t* cairo)
{
    for (int level = 1; level <= 2; ++level) { // locks: one and two bars
        at_cell(cairo, level - 1, 2);
        cairo_set_line_width(cairo, 4);
        cairo_set_source_rgba(cairo, 0.7, 0.7, 0.75, 0.95);
        for (int bar = 0; bar < level; ++bar) {
            const double y = level == 1 ? 0 : (bar ? 6 : -6);
            cairo_move_to(cairo, -22, y);
            cairo_line_to(cairo, 22, y);
        }
        cairo_stroke(cairo);
        cairo_arc(cairo, 0, 0, 6, 0, 2 * M_PI);
        cairo_set_source_rgb(cairo, 0.85, 0.7, 0.2);
        cairo_fill(cairo);
    }
    at_cell(cairo, 2, 2); // switched-off cell: a dark hole, its far edge lit, its near edge shaded
    cairo_rectangle(cairo, -24, -24, 48, 48);
    cairo_pattern_t* hole = cairo_pattern_create_linear(0, -24, 0, 24);
    cairo_pattern_add_color_stop_rgba(hole, 0, 0.05, 0.05, 0.09, 0.92);
    cairo_pattern_add_color_stop_rgba(hole, 1, 0.22, 0.22, 0.30, 0.85);
    cairo_set_source(cairo, hole);
    cairo_fill(cairo);
    cairo_pattern_destroy(hole);
    cairo_rectangle(cairo, -23, -23, 46, 46);
    cairo_set_source_rgba(cairo, 0.02, 0.02, 0.05, 0.9);
    cairo_set_line_width(cairo, 2);
    cairo_stroke(cairo);
    for (int level = 1; level <= 3; ++level) { // freezes: thicker ice per level
        at_cell(cairo, 2 + level, 2);
        cairo_rectangle(cairo, -23, -23, 46, 46);
        cairo_set_source_rgba(cairo, 0.6, 0.85, 1.0, 0.2 + 0.15 * level);
        cairo_fill_preserve(cairo);
        cairo_set_line_width(cairo, 2);
        cairo_set_source_rgba(cairo, 0.9, 0.97, 1.0, 0.9);
        cairo_stroke(cairo);
        for (int line = 0; line < level; ++line) {
            const double offset = -12 + 12 * line;
            cairo_move_to(cairo, offset - 8, -16);
            cairo_line_to(cairo, offset + 8, 16);
        }
        cairo_stroke(cairo);
    }
}

// A square tile with a bevelled edge; lit tiles are brighter, with a light band across.
void tile(cairo_t* cairo, const Rgb& colour, bool lit)
{
    const double k = lit ? 1.35 : 1.0;
    cairo_rectangle(cairo, -23, -23, 46, 46);
    cairo_set_source_rgb(cairo, std::min(1.0, colour.r * k), std::min(1.0, colour.g * k),
                         std::min(1.0, colour.b * k));
    cairo_fill_preserve(cairo);
    cairo_set_line_width(cairo, 2);
    cairo_set_source_rgba(cairo, 0, 0, 0, 0.35);
    cairo_stroke(cairo);
    if (!lit)
        return;
    cairo_move_to(cairo, -23, 8);
    cairo_line_to(cairo, 8, -23);
    cairo_line_to(cairo, 20, -23);
    cairo_line_to(cairo, -23, 20);
    cairo_close_path(cairo);
    cairo_set_source_rgba(cairo, 1, 1, 1, 0.35);
    cairo_fill(cairo);
}

void draw_tiles(cairo_t* cairo)
{
    const Rgb colours[] = {{0.22, 0.2, 0.3}, {0.55, 0.4, 0.2}, {0.25, 0.45, 0.55}};
    for (int i = 0; i < 3; ++i) {
        at_cell(cairo, i, 3);
        tile(cairo, colours[i], false);
        at_cell(cairo, 3 + i, 3);
        tile(cairo, colours[i], true);
    }
}

} // namespace

void star_path(cairo_t* cairo, double cx, double cy, double radius)
{
    for (int i = 0; i < 10; ++i) {
        const double angle = -M_PI / 2 + i * M_PI / 5;
        const double r = i % 2 ? radius * 0.45 : radius;
        cairo_line_to(cairo, cx + r * std::cos(angle), cy + r * std::sin(angle));
    }
    cairo_close_path(cairo);
}

void draw_field_objects(cairo_t* cairo)
{
    draw_plain_balls(cairo);
    draw_special_balls(cairo);
    draw_covers(cairo);
    draw_tiles(cairo);
}

} // namespace artgen

#include "pictures.h"
#include "shapes.h"

#include <cmath>

namespace artgen {
namespace {

void rgb(cairo_t* cairo, unsigned colour)
{
    cairo_set_source_rgb(cairo, ((colour >> 16) & 0xFF) / 255.0, ((colour >> 8) & 0xFF) / 255.0,
                         (colour & 0xFF) / 255.0);
}

// A rounded plate with a border of another colour.
void plate(cairo_t* cairo, double x, double y, double w, double h, double r, unsigned fill,
           unsigned border)
{
    rounded_rect(cairo, x + 2, y + 2, w - 4, h - 4, r);
    rgb(cairo, fill);
    cairo_fill_preserve(cairo);
    rgb(cairo, border);
    cairo_set_line_width(cairo, 3.0);
    cairo_stroke(cairo);
}

void polygon(cairo_t* cairo, std::initializer_list<std::pair<double, double>> points,
             unsigned colour)
{
    bool first = true;
    for (const auto& [x, y] : points) {
        if (first)
            cairo_move_to(cairo, x, y);
        else
            cairo_line_to(cairo, x, y);
        first = false;
    }
    cairo_close_path(cairo);
    rgb(cairo, colour);
    cairo_fill(cairo);
}

void disc(cairo_t* cairo, double cx, double cy, double r, unsigned colour)
{
    artgen::disc(cairo, cx, cy, r, ((colour >> 16) & 0xFF) / 255.0, ((colour >> 8) & 0xFF) / 255.0,
         (colour & 0xFF) / 255.0);
}

constexpr unsigned gold = 0xE8B830, ink = 0x20242E, light = 0xF4F0E0;

// A round button at the cell (x, y) of 32 by 32; its sign is drawn over it by the caller.
void button(cairo_t* cairo, double x, double y)
{
    disc(cairo, x + 16, y + 16, 15, gold);
    disc(cairo, x + 16, y + 16, 12, 0x2C5AA0);
}

void bar(cairo_t* cairo, double x, double y, double w, double h)
{
    cairo_rectangle(cairo, x, y, w, h);
    rgb(cairo, light);
    cairo_fill(cairo);
}

} // namespace

// The shared dialogs in one 256 x 256 atlas. Row 0: the dialog body (128 x 128, stretched to
// each dialog's size), the hint body (128 x 64) and below it the hint's arrows, pointing down
// and up (32 x 32). Row 128: the round buttons (32 x 32): menu, tourney exit, blitz exit, help,
// restart, back, play, OK. Row 160: previous and next page, the volume track (96 x 16), its
// thumb (16 x 24), the check box and its mark (24 x 24), the epoch glow (32 x 32). Row 192:
// the epoch looks (passed, current, ahead), the epoch button ring, and a game card (64 x 48)
// of the more-games page.
void draw_common_dialogs(cairo_t* cairo)
{
    plate(cairo, 0, 0, 128, 128, 14, 0x1E2A48, gold);
    plate(cairo, 128, 0, 128, 64, 10, light, 0x8A6A30);
    polygon(cairo, {{192, 64}, {224, 64}, {196, 94}}, light);  // down, tip at the left
    polygon(cairo, {{224, 96}, {256, 96}, {228, 66}}, light);  // up, tip at the left

    for (int cell = 0; cell < 8; ++cell)
        button(cairo, 32.0 * cell, 128);
    for (int line = 0; line < 3; ++line) // menu
        bar(cairo, 9, 137 + 6 * line, 14, 2);
    polygon(cairo, {{41, 138}, {55, 138}, {52, 148}, {44, 148}}, light); // tourney: a cup
    bar(cairo, 47, 148, 2, 5);
    bar(cairo, 43, 153, 10, 2);
    polygon(cairo, {{82, 136}, {73, 146}, {79, 146}, {76, 156}, {87, 143}, {81, 143}}, light);
    disc(cairo, 112, 138 + 4, 4, light); // help: a head and a dot
    bar(cairo, 111, 146, 2, 5);
    disc(cairo, 112, 154, 1.5, light);
    cairo_arc(cairo, 144, 144, 7, 0.3, 2 * M_PI - 0.3); // restart: a circling arrow
    rgb(cairo, light);
    cairo_set_line_width(cairo, 2.5);
    cairo_stroke(cairo);
    polygon(cairo, {{150, 136}, {154, 145}, {145, 143}}, light);
    polygon(cairo, {{183, 137}, {171, 144}, {183, 151}}, light);       // back
    polygon(cairo, {{202, 136}, {215, 144}, {202, 152}}, light);       // play
    cairo_move_to(cairo, 233, 144);                                    // OK: a tick
    cairo_line_to(cairo, 238, 150);
    cairo_line_to(cairo, 248, 138);
    cairo_set_line_width(cairo, 3.0);
    rgb(cairo, light);
    cairo_stroke(cairo);

    button(cairo, 0, 160);
    polygon(cairo, {{20, 168}, {11, 176}, {20, 184}}, light); // previous page
    button(cairo, 32, 160);
    polygon(cairo, {{44, 168}, {53, 176}, {44, 184}}, light); // next page
    rounded_rect(cairo, 64, 164, 96, 8, 4);                        // volume track
    rgb(cairo, 0x607090);
    cairo_fill(cairo);
    plate(cairo, 160, 160, 16, 24, 4, gold, 0x805010);        // thumb
    plate(cairo, 176, 160, 24, 24, 4, light, ink);            // check box
    cairo_move_to(cairo, 205, 172);                           // its mark
    cairo_line_to(cairo, 210, 178);
    cairo_line_to(cairo, 219, 165);
    cairo_set_line_width(cairo, 3.0);
    rgb(cairo, 0x208030);
    cairo_stroke(cairo);
    cairo_pattern_t* glow = cairo_pattern_create_radial(240, 176, 4, 240, 176, 16);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1.0, 0.9, 0.5, 0.9);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1.0, 0.8, 0.2, 0.0);
    cairo_set_source(cairo, glow);
    cairo_rectangle(cairo, 224, 160, 32, 32);
    cairo_fill(cairo);
    cairo_pattern_destroy(glow);

    disc(cairo, 16, 208, 13, 0x708070);   // passed
    disc(cairo, 48, 208, 13, gold);       // current
    disc(cairo, 80, 208, 13, 0x303848);   // ahead
    cairo_arc(cairo, 112, 208, 14, 0, 2 * M_PI);
    rgb(cairo, light);
    cairo_set_line_width(cairo, 2.0);
    cairo_stroke(cairo);
    plate(cairo, 128, 192, 64, 48, 6, 0x3A7A5A, gold); // game card
    polygon(cairo, {{150, 204}, {170, 216}, {150, 228}}, light);
}

} // namespace artgen

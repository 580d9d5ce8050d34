#include "pictures.h"
#include "shapes.h"

#include <cmath>

namespace artgen {
namespace {

// A rounded plate with a lighter rim.
void lit_edge_plate(cairo_t* cairo, double x, double y, double w, double h, double r, double red,
                    double green, double blue)
{
    rounded_rect(cairo, x + 1, y + 1, w - 2, h - 2, r);
    cairo_set_source_rgb(cairo, red, green, blue);
    cairo_fill_preserve(cairo);
    cairo_set_line_width(cairo, 2.0);
    cairo_set_source_rgb(cairo, std::fmin(red + 0.3, 1.0), std::fmin(green + 0.3, 1.0),
                         std::fmin(blue + 0.3, 1.0));
    cairo_stroke(cairo);
}

// A padlock: a grey shackle over a golden body.
void padlock(cairo_t* cairo, double x, double y)
{
    cairo_set_line_width(cairo, 5.0);
    cairo_set_source_rgb(cairo, 0.75, 0.75, 0.80);
    cairo_arc(cairo, x + 20, y + 16, 9, M_PI, 2 * M_PI);
    cairo_stroke(cairo);
    rounded_rect(cairo, x + 6, y + 16, 28, 20, 4);
    cairo_set_source_rgb(cairo, 0.90, 0.70, 0.15);
    cairo_fill(cairo);
}

// A cup on a foot.
void trophy(cairo_t* cairo, double x, double y, double size)
{
    const double s = size / 48.0;
    cairo_move_to(cairo, x + 10 * s, y + 6 * s);
    cairo_line_to(cairo, x + 38 * s, y + 6 * s);
    cairo_curve_to(cairo, x + 38 * s, y + 26 * s, x + 30 * s, y + 30 * s, x + 24 * s, y + 30 * s);
    cairo_curve_to(cairo, x + 18 * s, y + 30 * s, x + 10 * s, y + 26 * s, x + 10 * s, y + 6 * s);
    cairo_close_path(cairo);
    cairo_rectangle(cairo, x + 21 * s, y + 30 * s, 6 * s, 8 * s);
    cairo_rectangle(cairo, x + 14 * s, y + 38 * s, 20 * s, 5 * s);
    cairo_set_source_rgb(cairo, 1.0, 0.82, 0.10);
    cairo_fill(cairo);
}

// A house with a red roof.
void house(cairo_t* cairo, double x, double y)
{
    cairo_rectangle(cairo, x + 12, y + 22, 24, 20);
    cairo_set_source_rgb(cairo, 0.90, 0.85, 0.70);
    cairo_fill(cairo);
    cairo_move_to(cairo, x + 6, y + 24);
    cairo_line_to(cairo, x + 24, y + 6);
    cairo_line_to(cairo, x + 42, y + 24);
    cairo_close_path(cairo);
    cairo_set_source_rgb(cairo, 0.80, 0.20, 0.15);
    cairo_fill(cairo);
}

// A five-pointed star.
void star(cairo_t* cairo, double cx, double cy, double r)
{
    star_path(cairo, cx, cy, r);
    cairo_set_source_rgb(cairo, 0.40, 0.85, 1.0);
    cairo_fill(cairo);
}

} // namespace

// The main menu's panels and dialogs in one 512 x 256 atlas (rectangles as
// data/Settings/graphics.xml cuts them): the menu button in its four looks (136 x 40), the
// list item in three (200 x 32), the plate behind panels and dialogs, the padlock, the trophy
// and its ring, the best city's house, the check box and its mark, the name field, the more
// games star, the volume track and its thumb.
void draw_menu_dialogs(cairo_t* cairo)
{
    lit_edge_plate(cairo, 0, 0, 136, 40, 8, 0.18, 0.35, 0.65);     // button
    lit_edge_plate(cairo, 136, 0, 136, 40, 8, 0.22, 0.42, 0.78);   // hovered
    lit_edge_plate(cairo, 272, 0, 136, 40, 8, 0.12, 0.25, 0.50);   // pressed
    lit_edge_plate(cairo, 0, 40, 136, 40, 8, 0.30, 0.30, 0.33);    // disabled
    lit_edge_plate(cairo, 136, 40, 200, 32, 6, 0.20, 0.22, 0.30);  // list item
    lit_edge_plate(cairo, 136, 72, 200, 32, 6, 0.28, 0.32, 0.45);  // hovered
    lit_edge_plate(cairo, 136, 104, 200, 32, 6, 0.55, 0.42, 0.12); // selected
    lit_edge_plate(cairo, 0, 80, 128, 128, 12, 0.08, 0.10, 0.22);  // plate
    padlock(cairo, 336, 40);
    trophy(cairo, 376, 40, 48);
    cairo_set_line_width(cairo, 5.0);                     // the trophy's ring
    cairo_set_source_rgb(cairo, 0.55, 0.45, 0.20);
    cairo_arc(cairo, 452, 68, 24, 0, 2 * M_PI);
    cairo_stroke(cairo);
    house(cairo, 336, 96);
    lit_edge_plate(cairo, 384, 96, 24, 24, 4, 0.85, 0.85, 0.90); // check box
    cairo_set_line_width(cairo, 4.0);                     // its mark
    cairo_set_source_rgb(cairo, 0.10, 0.60, 0.20);
    cairo_move_to(cairo, 413, 108);
    cairo_line_to(cairo, 419, 115);
    cairo_line_to(cairo, 429, 100);
    cairo_stroke(cairo);
    lit_edge_plate(cairo, 136, 136, 240, 36, 6, 0.92, 0.92, 0.95); // name field
    star(cairo, 448, 112, 15);
    rounded_rect(cairo, 0, 216, 200, 12, 6);              // volume track
    cairo_set_source_rgb(cairo, 0.35, 0.40, 0.55);
    cairo_fill(cairo);
    lit_edge_plate(cairo, 200, 208, 16, 28, 4, 0.95, 0.75, 0.20); // thumb
}

} // namespace artgen

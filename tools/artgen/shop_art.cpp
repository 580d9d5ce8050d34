#include "pictures.h"
#include "shapes.h"

namespace artgen {
namespace {

// A button face of 48 x 32 at (x, y): a rounded plate and a small sign in its middle.
void button_face(cairo_t* cairo, double x, double y, const double (&plate)[3])
{
    fill_rounded(cairo, x + 2, y + 2, 44, 28, 6, plate[0], plate[1], plate[2]);
}

} // namespace

// The shop's bottom panel in one 512 x 128 atlas. Row 0 (y 0, 48 x 32 cells): the slot's
// five state buttons (plan out of reach, win the plan, too dear, buy, bought), the next-level
// button and its hover look; then the slot mark (24 x 24) plain and lit. Row 1 (y 32): the
// slot plate (128 x 96), the help plate (256 x 96) and the next-level plate (128 x 96).
void draw_shop_panel(cairo_t* cairo)
{
    const double faces[7][3] = {{0.40, 0.40, 0.42}, {0.25, 0.50, 0.90}, {0.55, 0.48, 0.25},
                                {0.95, 0.75, 0.10}, {0.30, 0.70, 0.30}, {0.90, 0.45, 0.10},
                                {1.00, 0.60, 0.25}};
    for (int face = 0; face < 7; ++face)
        button_face(cairo, face * 48, 0, faces[face]);
    // Signs: a bar for "not yet", a scroll for the plan, a coin for the price, a tick for
    // bought, an arrow for the next level.
    cairo_set_source_rgb(cairo, 0.2, 0.2, 0.2);
    cairo_rectangle(cairo, 14, 14, 20, 4);
    cairo_fill(cairo);
    fill_rounded(cairo, 64, 9, 16, 14, 3, 0.95, 0.92, 0.80);
    disc(cairo, 120, 16, 7, 0.75, 0.65, 0.35);
    disc(cairo, 168, 16, 7, 1.0, 0.95, 0.55);
    cairo_set_source_rgb(cairo, 1, 1, 1);
    cairo_set_line_width(cairo, 3.0);
    cairo_move_to(cairo, 207, 16);
    cairo_line_to(cairo, 213, 22);
    cairo_line_to(cairo, 223, 10);
    cairo_stroke(cairo);
    for (int face = 5; face < 7; ++face) {
        const double x = face * 48;
        cairo_move_to(cairo, x + 16, 9);
        cairo_line_to(cairo, x + 32, 16);
        cairo_line_to(cairo, x + 16, 23);
        cairo_close_path(cairo);
        cairo_fill(cairo);
    }
    disc(cairo, 348, 12, 8, 0.50, 0.50, 0.55);
    disc(cairo, 372, 12, 8, 1.00, 0.90, 0.30);

    fill_rounded(cairo, 0, 32, 128, 96, 10, 0.30, 0.22, 0.14);
    fill_rounded(cairo, 128, 32, 256, 96, 10, 0.12, 0.10, 0.22);
    fill_rounded(cairo, 384, 32, 128, 96, 10, 0.22, 0.16, 0.10);
}

} // namespace artgen

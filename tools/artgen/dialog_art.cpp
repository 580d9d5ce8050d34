#include "pictures.h"
#include "shapes.h"

#include <utility>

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

constexpr unsigned gold = 0xE8B830, ink = 0x20242E, light = 0xF4F0E0;

} // namespace

// The shared dialogs' smaller parts in one 256 x 256 atlas (their plates, round buttons and
// epoch marks are our SVG art). Row 64: the hint's arrows, pointing down and up (32 x 32) at
// x 192. Row 160: the check box and its mark (24 x 24) at x 176; the volume sliders are the
// menu's own. Row 192: a game card (64 x 48) of the more-games page at x 128.
void draw_common_dialogs(cairo_t* cairo)
{
    polygon(cairo, {{192, 64}, {224, 64}, {196, 94}}, light);  // down, tip at the left
    polygon(cairo, {{224, 96}, {256, 96}, {228, 66}}, light);  // up, tip at the left

    plate(cairo, 176, 160, 24, 24, 4, light, ink);            // check box
    cairo_move_to(cairo, 205, 172);                           // its mark
    cairo_line_to(cairo, 210, 178);
    cairo_line_to(cairo, 219, 165);
    cairo_set_line_width(cairo, 3.0);
    rgb(cairo, 0x208030);
    cairo_stroke(cairo);

    plate(cairo, 128, 192, 64, 48, 6, 0x3A7A5A, gold); // game card
    polygon(cairo, {{150, 204}, {170, 216}, {150, 228}}, light);
}

} // namespace artgen

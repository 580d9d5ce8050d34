#include "pictures.h"
#include "shapes.h"

#include <cmath>

namespace artgen {

// The in-game panels in one 256 x 128 atlas. Row 0 (y 0): the top bar's two backgrounds (game,
// shop), 128 x 32 each. Row 1 (y 32): the time bar, the charge bar, the bonus slot, its ready
// light, a plain button, the trophy button and its not-available look, the danger heart (32 x
// 32 cells). Row 2 (y 64): the four looks of a resource counter's icon (plain, highlighted,
// small, small and highlighted).
void draw_game_panels(cairo_t* cairo)
{
    fill_rounded(cairo, 0, 0, 128, 32, 6, 0.20, 0.24, 0.36);
    fill_rounded(cairo, 128, 0, 128, 32, 6, 0.36, 0.24, 0.16);

    fill_rounded(cairo, 0, 36, 32, 24, 4, 0.25, 0.55, 0.95);    // time bar
    fill_rounded(cairo, 32, 36, 32, 24, 4, 0.30, 0.85, 0.35);   // charge bar
    fill_rounded(cairo, 64, 32, 32, 32, 6, 0.45, 0.45, 0.50);   // bonus slot
    rounded_rect(cairo, 98, 34, 28, 28, 6);                     // ready light
    cairo_set_source_rgb(cairo, 1.0, 0.84, 0.0);
    cairo_set_line_width(cairo, 4.0);
    cairo_stroke(cairo);
    fill_rounded(cairo, 132, 36, 24, 24, 5, 0.85, 0.85, 0.90);  // plain button
    disc(cairo, 176, 48, 12, 0.95, 0.75, 0.10);                 // trophy
    disc(cairo, 208, 48, 12, 0.40, 0.40, 0.40);                 // trophy, not available
    cairo_move_to(cairo, 240, 60);                              // danger heart
    cairo_curve_to(cairo, 226, 50, 226, 36, 240, 42);
    cairo_curve_to(cairo, 254, 36, 254, 50, 240, 60);
    cairo_set_source_rgb(cairo, 0.90, 0.10, 0.15);
    cairo_fill(cairo);

    const double looks[4][3] = {{0.3, 0.8, 0.3}, {1.0, 0.3, 0.2}, {0.3, 0.8, 0.3}, {1.0, 0.3, 0.2}};
    for (int look = 0; look < 4; ++look) {
        const double radius = look < 2 ? 14 : 10; // the small looks are smaller
        disc(cairo, 16 + 32 * look, 80, radius, looks[look][0], looks[look][1], looks[look][2]);
    }
}

} // namespace artgen

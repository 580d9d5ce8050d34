/*
 * Paints the game scene's two 256 x 192 backgrounds side by side, a day at x 0 and an evening at x
 * 256. draw_game_backs calls draw_back once per scene with its left edge and a BackColours set.
 * draw_back clips to its own strip, fills a vertical sky gradient, then lays two hill bands over
 * it.
 */
#include "pictures.h"

namespace artgen {
namespace {

// Each array is red, green and blue, from 0 to 1.
struct BackColours {
    double sky_top[3];
    double sky_bottom[3];
    double hills[3];
};

// One background, 256 x 192: a sky that lightens toward the horizon over two rows of hills.
void draw_back(cairo_t* cairo, double x, const BackColours& colours)
{
    // The save and restore bracket the clip, so the second call is not limited to the first strip.
    cairo_save(cairo);
    cairo_rectangle(cairo, x, 0, 256, 192);
    cairo_clip(cairo);
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, 192);
    cairo_pattern_add_color_stop_rgb(sky, 0.0, colours.sky_top[0], colours.sky_top[1],
                                     colours.sky_top[2]);
    cairo_pattern_add_color_stop_rgb(sky, 1.0, colours.sky_bottom[0], colours.sky_bottom[1],
                                     colours.sky_bottom[2]);
    cairo_set_source(cairo, sky);
    // cairo_paint covers the whole clip, so the gradient fills the strip from y 0 to 192.
    cairo_paint(cairo);
    cairo_pattern_destroy(sky);
    for (int row = 0; row < 2; ++row) {
        // Row 0 has its base at 140 at full colour; row 1 at 164, shaded to 0.75 and drawn over
        // it, so it reads as the nearer, darker ridge.
        const double base = 140.0 + 24.0 * row;
        const double shade = 1.0 - 0.25 * row;
        cairo_move_to(cairo, x, 192);
        cairo_line_to(cairo, x, base);
        cairo_curve_to(cairo, x + 60, base - 30, x + 100, base + 10, x + 150, base - 12);
        cairo_curve_to(cairo, x + 200, base - 30, x + 230, base, x + 256, base - 8);
        cairo_line_to(cairo, x + 256, 192);
        cairo_close_path(cairo);
        cairo_set_source_rgb(cairo, colours.hills[0] * shade, colours.hills[1] * shade,
                             colours.hills[2] * shade);
        cairo_fill(cairo);
    }
    cairo_restore(cairo);
}

} // namespace

// The game scene's backgrounds side by side, 256 x 192 each: a day and an evening.
void draw_game_backs(cairo_t* cairo)
{
    draw_back(cairo, 0, {{0.20, 0.40, 0.75}, {0.65, 0.80, 0.95}, {0.25, 0.50, 0.20}});
    draw_back(cairo, 256, {{0.25, 0.15, 0.40}, {0.90, 0.55, 0.35}, {0.30, 0.25, 0.20}});
}

} // namespace artgen

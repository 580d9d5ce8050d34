#include "pictures.h"
#include "shapes.h"

#include <cmath>

namespace artgen {
namespace {

struct rgb {
    double r, g, b;
};

const rgb gold{1.0, 0.80, 0.10};
const rgb silver{0.78, 0.80, 0.86};
const rgb bronze{0.80, 0.48, 0.20};
const rgb none{0.30, 0.30, 0.34};

void cup(cairo_t* cairo, double x, double y, const rgb& colour)
{
    cairo_move_to(cairo, x + 8, y + 6);
    cairo_line_to(cairo, x + 40, y + 6);
    cairo_curve_to(cairo, x + 40, y + 26, x + 32, y + 30, x + 27, y + 31);
    cairo_line_to(cairo, x + 27, y + 38);
    cairo_line_to(cairo, x + 35, y + 42);
    cairo_line_to(cairo, x + 13, y + 42);
    cairo_line_to(cairo, x + 21, y + 38);
    cairo_line_to(cairo, x + 21, y + 31);
    cairo_curve_to(cairo, x + 16, y + 30, x + 8, y + 26, x + 8, y + 6);
    cairo_close_path(cairo);
    cairo_set_source_rgb(cairo, colour.r, colour.g, colour.b);
    cairo_fill(cairo);
}

void frame(cairo_t* cairo, double x, double y, double size, const rgb& colour)
{
    rounded_rect(cairo, x + 2, y + 2, size - 4, size - 4, 5);
    cairo_set_source_rgb(cairo, colour.r, colour.g, colour.b);
    cairo_set_line_width(cairo, 3.0);
    cairo_stroke(cairo);
}

// The seven bonuses a tourney level may start with, each a disc of its own colour with a mark.
void bonus_icon(cairo_t* cairo, double x, double y, int bonus)
{
    const rgb colours[7] = {{0.55, 0.40, 0.25}, {0.25, 0.25, 0.30}, {0.95, 0.40, 0.10},
                            {0.55, 0.75, 1.00}, {0.60, 0.10, 0.10}, {0.40, 0.80, 0.50},
                            {1.00, 0.90, 0.30}};
    disc(cairo, x + 16, y + 16, 11, colours[bonus].r, colours[bonus].g, colours[bonus].b);
    cairo_set_source_rgb(cairo, 1, 1, 1);
    cairo_set_line_width(cairo, 2.0);
    for (int mark = 0; mark <= bonus % 4; ++mark) {
        const double angle = mark * M_PI / 2 + bonus * 0.3;
        cairo_move_to(cairo, x + 16, y + 16);
        cairo_line_to(cairo, x + 16 + 8 * std::cos(angle), y + 16 + 8 * std::sin(angle));
    }
    cairo_stroke(cairo);
}

} // namespace

// The tourney, blitz and extras menus in one 256 x 256 atlas. Row 0 (y 0, 64 high): the dialog
// plate (64 x 64, drawn stretched) and a level button's normal, hover and pressed looks (48 x
// 48 each). Row 1 (y 64): a menu button's normal, hover and pressed
// looks (80 x 32) and the current player's marker (16 x 16). Row 2 (y 96): the gold, silver,
// bronze and empty cups and the highlight ring of a difficulty (48 x 48). Row 3 (y 144): the
// gold, silver and bronze medals (24 x 24). Row 4 (y 176): the seven bonus icons (32 x 32);
// row 5 (y 208): the same, framed as chosen.
void draw_mode_menus(cairo_t* cairo)
{
    fill_rounded(cairo, 0, 0, 64, 64, 12, 0.10, 0.14, 0.30);
    const rgb level_looks[3] = {{0.25, 0.45, 0.75}, {0.40, 0.60, 0.95}, {0.95, 0.75, 0.20}};
    for (int look = 0; look < 3; ++look)
        fill_rounded(cairo, 64 + 48 * look + 2, 2, 44, 44, 8, level_looks[look].r,
                     level_looks[look].g, level_looks[look].b);

    const rgb button_looks[3] = {{0.20, 0.35, 0.60}, {0.30, 0.50, 0.85}, {0.85, 0.65, 0.15}};
    for (int look = 0; look < 3; ++look)
        fill_rounded(cairo, 80 * look + 1, 65, 78, 30, 8, button_looks[look].r,
                     button_looks[look].g, button_looks[look].b);
    disc(cairo, 248, 72, 7, 1.0, 0.35, 0.25);

    const rgb cups[4] = {gold, silver, bronze, none};
    for (int c = 0; c < 4; ++c)
        cup(cairo, 48 * c, 96, cups[c]);
    cairo_arc(cairo, 216, 120, 21, 0, 2 * M_PI);
    cairo_set_source_rgb(cairo, 1.0, 0.95, 0.6);
    cairo_set_line_width(cairo, 4.0);
    cairo_stroke(cairo);

    const rgb medals[3] = {gold, silver, bronze};
    for (int m = 0; m < 3; ++m)
        disc(cairo, 24 * m + 12, 156, 10, medals[m].r, medals[m].g, medals[m].b);

    for (int bonus = 0; bonus < 7; ++bonus) {
        bonus_icon(cairo, 32 * bonus, 176, bonus);
        bonus_icon(cairo, 32 * bonus, 208, bonus);
        frame(cairo, 32 * bonus, 208, 32, gold);
    }
}

// A wallpaper that ships with the game: deep blue falling to violet, with a few rings.
void draw_wallpaper(cairo_t* cairo)
{
    paint_vertical_shade(cairo, 768, {0.06, 0.10, 0.35}, {0.30, 0.08, 0.35});
    cairo_set_line_width(cairo, 6.0);
    for (int ring = 0; ring < 5; ++ring) {
        cairo_arc(cairo, 200 + 160 * ring, 384 + 90 * std::sin(ring), 40 + 14 * ring, 0, 2 * M_PI);
        cairo_set_source_rgba(cairo, 1.0, 0.8, 0.3, 0.5);
        cairo_stroke(cairo);
    }
}

} // namespace artgen

#include "pictures.h"
#include "shapes.h"

namespace artgen {

// The search puzzle's five items, 16 x 16 each, two to a row: a red disc, a gold star, a blue
// tile, a white triangle and a purple disc with a gold centre. (The puzzles' plans themselves
// are data/Art/plan_works.svg.)
void draw_plan_puzzles(cairo_t* cairo)
{
    disc(cairo, 8, 8, 6, 0.9, 0.2, 0.2);
    star_path(cairo, 24, 8, 7);
    cairo_set_source_rgb(cairo, 1.0, 0.85, 0.2);
    cairo_fill(cairo);
    fill_rounded(cairo, 2, 18, 12, 12, 3, 0.3, 0.4, 0.9);
    cairo_set_source_rgb(cairo, 0.95, 0.95, 0.95);
    cairo_move_to(cairo, 24, 17);
    cairo_line_to(cairo, 31, 30);
    cairo_line_to(cairo, 17, 30);
    cairo_close_path(cairo);
    cairo_fill(cairo);
    disc(cairo, 8, 40, 6, 0.6, 0.3, 0.7);
    disc(cairo, 8, 40, 3, 0.95, 0.9, 0.4);
}

} // namespace artgen

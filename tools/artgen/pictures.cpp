#include "pictures.h"
#include "shapes.h"

namespace artgen {
namespace {

// The mouse pointer: a white arrow with a dark outline, its tip at the top-left pixel (the
// cursor's hot spot).
void draw_cursor_arrow(cairo_t* cairo)
{
    cairo_move_to(cairo, 1.5, 1.5);
    cairo_line_to(cairo, 1.5, 23.5);
    cairo_line_to(cairo, 7.0, 18.0);
    cairo_line_to(cairo, 11.0, 27.0);
    cairo_line_to(cairo, 15.0, 25.0);
    cairo_line_to(cairo, 11.0, 16.5);
    cairo_line_to(cairo, 18.5, 16.5);
    cairo_close_path(cairo);
    cairo_set_source_rgb(cairo, 1.0, 1.0, 1.0);
    cairo_fill_preserve(cairo);
    cairo_set_line_width(cairo, 1.5);
    cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
    cairo_set_source_rgb(cairo, 0.1, 0.1, 0.2);
    cairo_stroke(cairo);
}

// A column of dark blue with a lighter stripe, for the margins beside the screen of a wide
// display; the right one is its mirror image.
void draw_screen_decor(cairo_t* cairo, bool mirrored)
{
    paint_vertical_shade(cairo, 768, {0.05, 0.07, 0.18}, {0.02, 0.03, 0.08});
    cairo_set_source_rgb(cairo, 0.35, 0.28, 0.12);
    cairo_rectangle(cairo, mirrored ? 8.0 : 112.0, 0, 8.0, 768);
    cairo_fill(cairo);
}

void draw_screen_decor_left(cairo_t* cairo) { draw_screen_decor(cairo, false); }
void draw_screen_decor_right(cairo_t* cairo) { draw_screen_decor(cairo, true); }

// The loading screen's bar in the logo's colours: above, the empty well (deep blue in a teal
// rim); below, the fill that covers the well inside the rim (the disc's orange with a light
// stripe along its top), as large as it is drawn so that it is cut, not stretched.
void draw_splash_bar(cairo_t* cairo)
{
    fill_rounded(cairo, 0, 0, 400, 16, 6, 0.10, 0.65, 0.60);
    fill_rounded(cairo, 2, 2, 396, 12, 5, 0.05, 0.06, 0.20);
    cairo_set_source_rgb(cairo, 0.95, 0.55, 0.10);
    cairo_rectangle(cairo, 0, 16, 400, 16);
    cairo_fill(cairo);
    cairo_set_source_rgb(cairo, 1.0, 0.78, 0.45);
    cairo_rectangle(cairo, 0, 19, 400, 3);
    cairo_fill(cairo);
}

} // namespace

const std::vector<Picture>& pictures()
{
    static const std::vector<Picture> all{
        {"cursor_arrow", 32, 32, &draw_cursor_arrow},
        {"screen_decor_left", 128, 768, &draw_screen_decor_left},
        {"screen_decor_right", 128, 768, &draw_screen_decor_right},
        {"splash_bar", 400, 32, &draw_splash_bar},
        {"trophy_art", 256, 192, &draw_trophy_art},
        {"plan_puzzles", 32, 48, &draw_plan_puzzles},
        {"field_border", 240, 48, &draw_field_border},
        {"field_back", 96, 96, &draw_field_back},
        {"menu_dialogs", 512, 256, &draw_menu_dialogs},
        {"bonus_art", 128, 48, &draw_bonus_art},
        {"strike_bonus_art", 96, 32, &draw_strike_bonus_art},
        {"spark", 32, 32, &draw_spark},
        {"common_dialogs", 256, 256, &draw_common_dialogs},
    };
    return all;
}

const Picture* find_picture(const std::string& name)
{
    for (const auto* list : {&pictures(), &label_pictures()})
        for (const Picture& picture : *list)
            if (name == picture.name)
                return &picture;
    return nullptr;
}

} // namespace artgen

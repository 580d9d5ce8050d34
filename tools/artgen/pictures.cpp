#include "pictures.h"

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

} // namespace

const std::vector<Picture>& pictures()
{
    static const std::vector<Picture> all{
        {"cursor_arrow", 32, 32, &draw_cursor_arrow},
        {"field_objects", 384, 144, &draw_field_objects},
        {"game_panels", 256, 128, &draw_game_panels},
    };
    return all;
}

const Picture* find_picture(const std::string& name)
{
    for (const Picture& picture : pictures())
        if (name == picture.name)
            return &picture;
    return nullptr;
}

} // namespace artgen

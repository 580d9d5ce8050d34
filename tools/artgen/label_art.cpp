#include "pictures.h"

namespace artgen {
namespace {

// A white DejaVu Sans Bold digit with a dark rim, so that the colour keys of the effects tint
// it and it reads on light tiles and dark ones alike. Drawn from the font, not from segments: a
// seven-segment "3" reads as a reversed "E" at a glance.
void draw_digit(cairo_t* cairo, int digit)
{
    constexpr double width = 24, height = 32, glyph_size = 30;
    const char text[2] = {static_cast<char>('0' + digit), '\0'};
    cairo_select_font_face(cairo, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cairo, glyph_size);
    cairo_text_extents_t extents;
    cairo_text_extents(cairo, text, &extents);
    // The ink's box centred in the picture.
    cairo_move_to(cairo, (width - extents.width) / 2 - extents.x_bearing,
                  (height - extents.height) / 2 - extents.y_bearing);
    cairo_text_path(cairo, text);
    cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cairo, 3.0);
    cairo_set_source_rgb(cairo, 0.1, 0.1, 0.1);
    cairo_stroke_preserve(cairo);
    cairo_set_source_rgb(cairo, 1.0, 1.0, 1.0);
    cairo_fill(cairo);
}

template <int D>
void draw_digit_picture(cairo_t* cairo)
{
    draw_digit(cairo, D);
}

// The mark before the length of a long match: a white star.
void draw_match_mark(cairo_t* cairo)
{
    star_path(cairo, 16, 16, 14);
    cairo_set_source_rgb(cairo, 1, 1, 1);
    cairo_fill_preserve(cairo);
    cairo_set_line_width(cairo, 1.5);
    cairo_set_source_rgb(cairo, 0.1, 0.1, 0.1);
    cairo_stroke(cairo);
}

// The mark before a combo's count: a white times sign.
void draw_combo_mark(cairo_t* cairo)
{
    cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
    for (const auto& [width, grey] : {std::pair{9.0, 0.1}, std::pair{5.0, 1.0}}) {
        cairo_move_to(cairo, 8, 8);
        cairo_line_to(cairo, 24, 24);
        cairo_move_to(cairo, 24, 8);
        cairo_line_to(cairo, 8, 24);
        cairo_set_line_width(cairo, width);
        cairo_set_source_rgb(cairo, grey, grey, grey);
        cairo_stroke(cairo);
    }
}

} // namespace

const std::vector<Picture>& label_pictures()
{
    static const std::vector<Picture> all{
        {"digit_0", 24, 32, &draw_digit_picture<0>}, {"digit_1", 24, 32, &draw_digit_picture<1>},
        {"digit_2", 24, 32, &draw_digit_picture<2>}, {"digit_3", 24, 32, &draw_digit_picture<3>},
        {"digit_4", 24, 32, &draw_digit_picture<4>}, {"digit_5", 24, 32, &draw_digit_picture<5>},
        {"digit_6", 24, 32, &draw_digit_picture<6>}, {"digit_7", 24, 32, &draw_digit_picture<7>},
        {"digit_8", 24, 32, &draw_digit_picture<8>}, {"digit_9", 24, 32, &draw_digit_picture<9>},
        {"match_mark", 32, 32, &draw_match_mark},    {"combo_mark", 32, 32, &draw_combo_mark},
    };
    return all;
}

} // namespace artgen

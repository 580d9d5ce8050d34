#include "pictures.h"

namespace artgen {
namespace {

// The segments a to g of a seven-segment digit, lit per digit (bit 0 is a, the top bar; then
// clockwise b, c, d, e, f; g the middle bar).
constexpr unsigned char kSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66,
                                         0x6D, 0x7D, 0x07, 0x7F, 0x6F};

void segment_path(cairo_t* cairo, int segment)
{
    // Corners of the digit in a 24 x 32 picture: left, right, top, middle, bottom.
    constexpr double l = 5, r = 19, t = 4, m = 16, b = 28;
    const double ends[7][4] = {{l, t, r, t}, {r, t, r, m}, {r, m, r, b}, {l, b, r, b},
                               {l, m, l, b}, {l, t, l, m}, {l, m, r, m}};
    cairo_move_to(cairo, ends[segment][0], ends[segment][1]);
    cairo_line_to(cairo, ends[segment][2], ends[segment][3]);
}

void stroke_segments(cairo_t* cairo, unsigned char lit, double width, double grey)
{
    cairo_set_line_width(cairo, width);
    cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
    for (int segment = 0; segment < 7; ++segment)
        if (lit & (1u << segment))
            segment_path(cairo, segment);
    cairo_set_source_rgb(cairo, grey, grey, grey);
    cairo_stroke(cairo);
}

// A white digit with a dark rim, so that the colour keys of the effects tint it and it reads on
// light tiles and dark ones alike.
void draw_digit(cairo_t* cairo, int digit)
{
    stroke_segments(cairo, kSegments[digit], 6.0, 0.1);
    stroke_segments(cairo, kSegments[digit], 3.0, 1.0);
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

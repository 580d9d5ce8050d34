#include "pictures.h"
#include "shapes.h"

#include <cmath>

namespace artgen {
namespace {

constexpr int cell = 64;

// The body colour of each epoch's buildings, oldest first.
constexpr double epoch_colors[7][3] = {
    {0.62, 0.42, 0.25}, {0.80, 0.72, 0.52}, {0.70, 0.30, 0.25}, {0.55, 0.55, 0.62},
    {0.85, 0.85, 0.80}, {0.35, 0.45, 0.70}, {0.60, 0.35, 0.65},
};

// The outline of a building of one of four shapes (house, tower, dome, stepped pyramid) in
// a cell whose ground line is its bottom edge; the second level stands taller. Every shape
// covers the cell's middle column from y 40 to the ground.
void building_path(cairo_t* cairo, int shape, int level)
{
    const double lift = level == 1 ? 8.0 : 0.0;
    cairo_new_path(cairo);
    switch (shape) {
    case 0: // house with a pointed roof
        cairo_move_to(cairo, 12, 63);
        cairo_line_to(cairo, 12, 32 - lift);
        cairo_line_to(cairo, 6, 32 - lift);
        cairo_line_to(cairo, 32, 10 - lift);
        cairo_line_to(cairo, 58, 32 - lift);
        cairo_line_to(cairo, 52, 32 - lift);
        cairo_line_to(cairo, 52, 63);
        break;
    case 1: // tower with battlements
        cairo_move_to(cairo, 20, 63);
        cairo_line_to(cairo, 20, 12 - lift);
        for (int i = 0; i < 3; ++i) {
            const double x = 20 + i * 9;
            cairo_line_to(cairo, x + 6, 12 - lift);
            cairo_line_to(cairo, x + 6, 18 - lift);
            cairo_line_to(cairo, x + 9, 18 - lift);
            cairo_line_to(cairo, x + 9, 12 - lift);
        }
        cairo_line_to(cairo, 47, 63);
        break;
    case 2: // domed hall
        cairo_move_to(cairo, 8, 63);
        cairo_line_to(cairo, 8, 38);
        cairo_arc(cairo, 32, 38, 24, M_PI, 2 * M_PI);
        cairo_line_to(cairo, 56, 63);
        if (level == 1) {
            cairo_close_path(cairo);
            cairo_rectangle(cairo, 30, 4, 4, 12); // a spire on the dome
        }
        break;
    default: // stepped pyramid: four blocks, each narrower than the one below
        for (int step = 0; step < 4; ++step) {
            const double height = 12 + lift / 4;
            cairo_rectangle(cairo, 4 + step * 7, 63 - (step + 1) * height, 56 - step * 14,
                            height + 1);
        }
        return;
    }
    cairo_close_path(cairo);
}

struct Rgb {
    double red, green, blue;
};

// The full width from top to bottom, its colour going from one to the other downwards.
void vertical_band(cairo_t* cairo, double top, double bottom, Rgb from, Rgb to)
{
    cairo_pattern_t* shade = cairo_pattern_create_linear(0, top, 0, bottom);
    cairo_pattern_add_color_stop_rgb(shade, 0.0, from.red, from.green, from.blue);
    cairo_pattern_add_color_stop_rgb(shade, 1.0, to.red, to.green, to.blue);
    cairo_rectangle(cairo, 0, top, 1024, bottom - top);
    cairo_set_source(cairo, shade);
    cairo_fill(cairo);
    cairo_pattern_destroy(shade);
}

void draw_building(cairo_t* cairo, int construction, int level, bool lit)
{
    const double* color = epoch_colors[construction / 4];
    building_path(cairo, construction % 4, level);
    if (lit) {
        // The highlight: a pale glow over the same shape, which is also the clickable shape.
        cairo_set_source_rgba(cairo, 1.0, 1.0, 0.75, 0.45);
        cairo_fill_preserve(cairo);
        cairo_set_source_rgba(cairo, 1.0, 1.0, 1.0, 0.9);
        cairo_set_line_width(cairo, 2.0);
        cairo_stroke(cairo);
        return;
    }
    cairo_set_source_rgb(cairo, color[0], color[1], color[2]);
    cairo_fill_preserve(cairo);
    cairo_set_source_rgb(cairo, color[0] * 0.5, color[1] * 0.5, color[2] * 0.5);
    cairo_set_line_width(cairo, 1.5);
    cairo_stroke(cairo);
    // A dark door, and on the second level a gold band under the roof line.
    cairo_rectangle(cairo, 28, 52, 8, 11);
    cairo_set_source_rgb(cairo, 0.15, 0.1, 0.08);
    cairo_fill(cairo);
    if (level == 1) {
        cairo_rectangle(cairo, 20, 34, 24, 4);
        cairo_set_source_rgb(cairo, 0.95, 0.78, 0.15);
        cairo_fill(cairo);
    }
}

} // namespace

// The sky over the city and the plain it stands on.
void draw_city_back(cairo_t* cairo)
{
    vertical_band(cairo, 0, 260, {0.40, 0.62, 0.92}, {0.82, 0.90, 1.00});   // sky
    vertical_band(cairo, 260, 768, {0.45, 0.66, 0.32}, {0.22, 0.42, 0.18}); // plain
    // Far hills on the horizon.
    cairo_set_source_rgb(cairo, 0.38, 0.55, 0.40);
    for (int hill = 0; hill < 5; ++hill) {
        cairo_arc(cairo, 100 + hill * 210, 290, 120, M_PI, 2 * M_PI);
        cairo_fill(cairo);
    }
}

// A hedge along the bottom edge, in front of the buildings.
void draw_city_front(cairo_t* cairo)
{
    cairo_set_source_rgb(cairo, 0.12, 0.30, 0.12);
    cairo_rectangle(cairo, 0, 70, 1024, 26);
    cairo_fill(cairo);
    for (int bush = 0; bush < 33; ++bush) {
        cairo_arc(cairo, bush * 32 + 8, 72, 18 + (bush % 3) * 4, 0, 2 * M_PI);
        cairo_fill(cairo);
    }
}

// The 28 buildings of the seven epochs, one row of 16 cells of 64 x 64 an epoch: for each of
// its four buildings the first level, the second level and the highlight of each.
void draw_city_buildings(cairo_t* cairo)
{
    for (int construction = 0; construction < 28; ++construction) {
        for (int look = 0; look < 4; ++look) {
            const int column = (construction % 4) * 4 + look;
            cairo_save(cairo);
            // Two clear rows at the foot of each cell keep the building below from bleeding
            // into the top edge of a scaled one.
            cairo_translate(cairo, column * cell, (construction / 4) * cell - 2);
            draw_building(cairo, construction, look % 2, look >= 2);
            cairo_restore(cairo);
        }
    }
}

// The construction info box's plate.
void draw_city_info(cairo_t* cairo)
{
    rounded_rect(cairo, 0, 0, 256, 96, 8);
    cairo_set_source_rgba(cairo, 0.12, 0.10, 0.22, 0.85);
    cairo_fill(cairo);
}

} // namespace artgen

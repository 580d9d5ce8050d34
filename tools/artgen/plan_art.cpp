#include "pictures.h"
#include "shapes.h"

#include <cmath>

namespace artgen {
namespace {

constexpr double plan_width = 240, plan_height = 180;
constexpr double part = 48; // one card or frame of the puzzle parts

// The paper of a plan: blueprint blue with a faint grid, tinted by the epoch.
void blueprint(cairo_t* cairo, double x, double y, int epoch)
{
    const double tint = epoch * 0.03;
    cairo_rectangle(cairo, x, y, plan_width, plan_height);
    cairo_set_source_rgb(cairo, 0.08 + tint, 0.22 + tint / 2, 0.48 - tint);
    cairo_fill(cairo);
    cairo_set_line_width(cairo, 1.0);
    cairo_set_source_rgba(cairo, 1, 1, 1, 0.12);
    for (double gx = 12; gx < plan_width; gx += 12) {
        cairo_move_to(cairo, x + gx + 0.5, y);
        cairo_line_to(cairo, x + gx + 0.5, y + plan_height);
    }
    for (double gy = 12; gy < plan_height; gy += 12) {
        cairo_move_to(cairo, x, y + gy + 0.5);
        cairo_line_to(cairo, x + plan_width, y + gy + 0.5);
    }
    cairo_stroke(cairo);
}

// A building in white outline: its body grows with the epoch, its roof differs by slot, and a
// title block and a compass mark the corners, so that every part of the plan looks different.
void building(cairo_t* cairo, double x, double y, int epoch, int slot)
{
    const double width = 90 + epoch * 8, height = 50 + epoch * 7;
    const double left = x + (plan_width - width) / 2, base = y + plan_height - 22;
    const double top = base - height;
    cairo_set_source_rgb(cairo, 0.92, 0.96, 1.0);
    cairo_set_line_width(cairo, 2.0);
    cairo_rectangle(cairo, left, top, width, height);
    cairo_stroke(cairo);
    switch (slot) {
    case 0: // gable
        cairo_move_to(cairo, left - 6, top);
        cairo_line_to(cairo, left + width / 2, top - 26);
        cairo_line_to(cairo, left + width + 6, top);
        break;
    case 1: // dome
        cairo_arc(cairo, left + width / 2, top, width / 3, M_PI, 2 * M_PI);
        break;
    case 2: // two towers
        cairo_rectangle(cairo, left, top - 24, 14, 24);
        cairo_rectangle(cairo, left + width - 14, top - 24, 14, 24);
        break;
    default: // steps
        cairo_rectangle(cairo, left + 10, top - 10, width - 20, 10);
        cairo_rectangle(cairo, left + 22, top - 20, width - 44, 10);
        break;
    }
    cairo_stroke(cairo);
    // Windows in rows, a door in the middle.
    cairo_set_line_width(cairo, 1.0);
    for (double wy = top + 8; wy + 10 < base - 14; wy += 14)
        for (double wx = left + 8; wx + 8 < left + width - 4; wx += 16)
            cairo_rectangle(cairo, wx + 0.5, wy + 0.5, 8, 9);
    cairo_rectangle(cairo, left + width / 2 - 6.5, base - 16.5, 13, 16);
    cairo_stroke(cairo);
    cairo_move_to(cairo, x + 8, base + 0.5);
    cairo_line_to(cairo, x + plan_width - 8, base + 0.5);
    cairo_stroke(cairo);
    // The title block and the compass.
    cairo_rectangle(cairo, x + plan_width - 46.5, y + plan_height - 16.5, 40, 12);
    cairo_stroke(cairo);
    for (int mark = 0; mark <= epoch; ++mark)
        disc(cairo, x + plan_width - 42 + mark * 5, y + plan_height - 10, 1.5, 0.92, 0.96, 1.0);
    cairo_move_to(cairo, x + 20, y + 10);
    cairo_line_to(cairo, x + 26, y + 28);
    cairo_line_to(cairo, x + 20, y + 24);
    cairo_line_to(cairo, x + 14, y + 28);
    cairo_close_path(cairo);
    cairo_fill(cairo);
}

// The symbols of the card faces.
void face_symbol(cairo_t* cairo, double cx, double cy, int symbol)
{
    switch (symbol) {
    case 0:
        cairo_arc(cairo, cx, cy, 13, 0, 2 * M_PI);
        break;
    case 1:
        cairo_move_to(cairo, cx, cy - 14);
        cairo_line_to(cairo, cx + 14, cy + 11);
        cairo_line_to(cairo, cx - 14, cy + 11);
        cairo_close_path(cairo);
        break;
    case 2:
        cairo_rectangle(cairo, cx - 11, cy - 11, 22, 22);
        break;
    case 3:
        star_path(cairo, cx, cy, 15);
        break;
    case 4:
        cairo_move_to(cairo, cx, cy - 15);
        cairo_line_to(cairo, cx + 11, cy);
        cairo_line_to(cairo, cx, cy + 15);
        cairo_line_to(cairo, cx - 11, cy);
        cairo_close_path(cairo);
        break;
    default:
        cairo_rectangle(cairo, cx - 4, cy - 14, 8, 28);
        cairo_rectangle(cairo, cx - 14, cy - 4, 28, 8);
        break;
    }
}

// A frame round a cell of the given width, in the colour.
void cell_frame(cairo_t* cairo, double x, double y, double width, double red, double green,
                double blue)
{
    cairo_set_line_width(cairo, width);
    cairo_set_source_rgb(cairo, red, green, blue);
    cairo_rectangle(cairo, x + width / 2, y + width / 2, part - width, part - width);
    cairo_stroke(cairo);
}

} // namespace

void draw_plan_pictures(cairo_t* cairo)
{
    for (int epoch = 0; epoch < 7; ++epoch)
        for (int slot = 0; slot < 4; ++slot) {
            const double x = epoch * plan_width, y = slot * plan_height;
            blueprint(cairo, x, y, epoch);
            building(cairo, x, y, epoch, slot);
        }
}

void draw_puzzle_parts(cairo_t* cairo)
{
    // Row 0: the card back in two frames of its turn (whole, then edge-on), the cover over
    // the picture, the card highlight, then the move puzzle's wrong-place mark, border,
    // selection and hover frames.
    fill_rounded(cairo, 2, 2, part - 4, part - 4, 5, 0.55, 0.20, 0.15);
    cairo_set_source_rgb(cairo, 0.95, 0.80, 0.40);
    cairo_set_line_width(cairo, 2.0);
    rounded_rect(cairo, 7, 7, part - 14, part - 14, 3);
    cairo_stroke(cairo);
    fill_rounded(cairo, part + 16, 2, part - 32, part - 4, 3, 0.55, 0.20, 0.15);
    cairo_rectangle(cairo, 2 * part, 0, part, part);
    cairo_set_source_rgb(cairo, 0.18, 0.18, 0.24);
    cairo_fill(cairo);
    cell_frame(cairo, 3 * part, 0, 4, 1.0, 0.95, 0.60);
    cairo_move_to(cairo, 4 * part, 0);
    cairo_line_to(cairo, 4 * part + 16, 0);
    cairo_line_to(cairo, 4 * part, 16);
    cairo_close_path(cairo);
    cairo_set_source_rgba(cairo, 0.90, 0.15, 0.10, 0.9);
    cairo_fill(cairo);
    cell_frame(cairo, 5 * part, 0, 1, 0.85, 0.90, 1.0);
    cell_frame(cairo, 6 * part, 0, 4, 1.0, 0.80, 0.20);
    cell_frame(cairo, 7 * part, 0, 2, 1.0, 1.0, 1.0);

    // Row 1: six card faces, a light card with a coloured symbol.
    const double colours[6][3] = {{0.85, 0.20, 0.20}, {0.20, 0.60, 0.25}, {0.20, 0.35, 0.80},
                                  {0.90, 0.65, 0.10}, {0.55, 0.25, 0.70}, {0.10, 0.60, 0.65}};
    for (int symbol = 0; symbol < 6; ++symbol) {
        const double x = symbol * part, y = part;
        fill_rounded(cairo, x + 2, y + 2, part - 4, part - 4, 5, 0.96, 0.94, 0.88);
        face_symbol(cairo, x + part / 2, y + part / 2, symbol);
        cairo_set_source_rgb(cairo, colours[symbol][0], colours[symbol][1], colours[symbol][2]);
        cairo_fill(cairo);
    }
}

} // namespace artgen

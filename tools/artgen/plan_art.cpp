#include "pictures.h"
#include "shapes.h"

#include <cmath>

namespace artgen {
namespace {

constexpr double plan_width = 240, plan_height = 180;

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
    cairo_set_line_width(cairo, 1.5);
    cairo_arc(cairo, x + 20, y + 20, 15, 0, 2 * M_PI);
    cairo_stroke(cairo);
}

// What stands round the building on the sheet, none of it mirrored: a sun and a cloud above, a
// tree on the left, a height mark on the right and the ground hatched below. With them every
// tile of a plan cut into a 3 x 3 puzzle shows line work of its own.
void surroundings(cairo_t* cairo, double x, double y, int epoch)
{
    cairo_set_source_rgb(cairo, 0.92, 0.96, 1.0);
    cairo_set_line_width(cairo, 1.5);
    // The sun, its rays one more for each epoch.
    const double sun_x = x + plan_width - 34, sun_y = y + 28;
    cairo_set_line_width(cairo, 2.0);
    cairo_arc(cairo, sun_x, sun_y, 10, 0, 2 * M_PI);
    cairo_stroke(cairo);
    const int rays = 6 + epoch;
    for (int ray = 0; ray < rays; ++ray) {
        const double angle = 2 * M_PI * ray / rays;
        cairo_move_to(cairo, sun_x + 13 * std::cos(angle), sun_y + 13 * std::sin(angle));
        cairo_line_to(cairo, sun_x + 18 * std::cos(angle), sun_y + 18 * std::sin(angle));
    }
    cairo_stroke(cairo);
    // A cloud of three arcs over the middle.
    const double cloud_x = x + plan_width / 2 - 22, cloud_y = y + 24;
    cairo_new_sub_path(cairo);
    cairo_arc(cairo, cloud_x + 10, cloud_y + 6, 8, M_PI / 2, 3 * M_PI / 2);
    cairo_arc(cairo, cloud_x + 22, cloud_y - 2, 11, M_PI, 2 * M_PI);
    cairo_arc(cairo, cloud_x + 35, cloud_y + 6, 8, 3 * M_PI / 2, M_PI / 2);
    cairo_close_path(cairo);
    cairo_stroke(cairo);
    // A tree on the left: a trunk and a round crown.
    const double tree_x = x + 26, ground = y + plan_height - 22;
    cairo_move_to(cairo, tree_x, ground);
    cairo_line_to(cairo, tree_x, ground - 34);
    cairo_stroke(cairo);
    cairo_arc(cairo, tree_x, ground - 50, 16, 0, 2 * M_PI);
    cairo_stroke(cairo);
    // The height mark on the right: a line with its end ticks.
    const double mark_x = x + plan_width - 16;
    cairo_move_to(cairo, mark_x, ground);
    cairo_line_to(cairo, mark_x, y + 64);
    cairo_move_to(cairo, mark_x - 5, ground);
    cairo_line_to(cairo, mark_x + 5, ground);
    cairo_move_to(cairo, mark_x - 5, y + 64);
    cairo_line_to(cairo, mark_x + 5, y + 64);
    cairo_stroke(cairo);
    // The ground hatched below the line, left of the title block.
    for (double hx = 10; hx < plan_width - 60; hx += 9) {
        cairo_move_to(cairo, x + hx, ground + 10);
        cairo_line_to(cairo, x + hx + 7, ground + 2);
    }
    cairo_stroke(cairo);
}


} // namespace

void draw_plan_pictures(cairo_t* cairo)
{
    for (int epoch = 0; epoch < 7; ++epoch)
        for (int slot = 0; slot < 4; ++slot) {
            const double x = epoch * plan_width, y = slot * plan_height;
            blueprint(cairo, x, y, epoch);
            surroundings(cairo, x, y, epoch);
            building(cairo, x, y, epoch, slot);
        }
}

} // namespace artgen

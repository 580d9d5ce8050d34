#pragma once

#include <cairo.h>

#include <string>
#include <vector>

namespace artgen {

// One picture the tool can draw: its name, its size in pixels and the code that draws it on a
// transparent surface of that size.
struct Picture {
    const char* name;
    int width;
    int height;
    void (*draw)(cairo_t* cairo);
};

const std::vector<Picture>& pictures();
const Picture* find_picture(const std::string& name);

// The outline of a five-pointed star around (cx, cy), its points `radius` out (shapes.cpp).
void star_path(cairo_t* cairo, double cx, double cy, double radius);

// The main menu's panels and dialogs in one atlas (menu_art.cpp).
void draw_menu_dialogs(cairo_t* cairo);
// The bonuses' hourglass and cursors in one atlas, and the spark of their particles
// (bonus_art.cpp).
void draw_bonus_art(cairo_t* cairo);
void draw_spark(cairo_t* cairo);
// The digits and marks of the field's score, match and combo labels, each a particle image of
// its own (label_art.cpp).
const std::vector<Picture>& label_pictures();
// The shared dialogs' small parts: sliders, check box, hint arrows and a game card in one
// atlas (dialog_art.cpp).
void draw_common_dialogs(cairo_t* cairo);
// The cursors of the hammer, bomb and star bonuses in one atlas (strike_bonus_art.cpp).
void draw_strike_bonus_art(cairo_t* cairo);


// The field's frame pieces and the cloth behind the field (frame_art.cpp).
void draw_field_border(cairo_t* cairo);
void draw_field_back(cairo_t* cairo);

// The trophy room's cups, glow, beam, sun, epoch emblem and backdrop in one atlas
// (trophy_art.cpp).
void draw_trophy_art(cairo_t* cairo);

// The search puzzle's items in one atlas (plan_puzzle_art.cpp).
void draw_plan_puzzles(cairo_t* cairo);

} // namespace artgen

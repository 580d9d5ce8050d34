#pragma once

#include "core/geometry.h"

#include <string>
#include <vector>

namespace ovra::core {

// Splits at every delimiter character; empty pieces are dropped.
std::size_t tokenize(const std::string& text, std::vector<std::string>& pieces,
                     const char* delimiters);
std::vector<std::string> tokenize(const std::string& text, const char* delimiters);

// "x, y, w, h" as {x, y, x + w, y + h}; fewer than four numbers give zeros.
rect parse_rect(const std::string& text);
irect parse_irect(const std::string& text);
// The same, but fewer than four numbers give the default.
rect parse_rect(const std::string& text, const rect& default_value);
irect parse_irect(const std::string& text, const irect& default_value);
// "left, top, right, bottom" unchanged; fewer than four numbers give zeros.
rect parse_margins(const std::string& text);
point parse_point(const std::string& text, const point& default_value);
point parse_point(const std::string& text);
ipoint parse_ipoint(const std::string& text, const ipoint& default_value);
// "x, y" or a single "v" for (v, v); nothing gives the default.
point parse_scale(const std::string& text, const point& default_value);

} // namespace ovra::core

namespace ovra {

enum EAniMode : int {
    BACKWARD = 0x1,
    PINGPONG = 0x2,
    FINITELOOP = 0x4,
    LOOP = 0x8,
    FIXEDSTART = 0x10,
    RANDOMSTART = 0x20,
    AUTOSTART = 0x40,
};

// The text description of a label.
struct LabelDesc {
    float _angle = 0.0f;
    std::string _string;
    std::string _style;
};

// LEFT 0, TOP 1, CENTER 2, RIGHT 3, BOTTOM 4 (capitals or lower case); empty gives the default,
// any other word 0.
int ParseAlign(const std::string& word, int default_value);
int ParseAniMode(const std::string& text);

} // namespace ovra

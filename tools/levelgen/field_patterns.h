#pragma once

#include <string>

namespace levelgen {

// A cell of a width x height field, by column and row from the top left.
struct Spot {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    // Cells between the spot and the nearest edge of the field.
    int EdgeDistance() const;
};

// Whether a shape keeps the cell in play; null for a name no shape has.
using ShapeRule = bool (*)(const Spot&);
ShapeRule find_shape(const std::string& name);

// How deep a puzzle pattern stacks layers on the cell: 0 for none, otherwise 1 and up, cut to
// the level's deepest stack. Null for a name no pattern has.
using PuzzleRule = int (*)(const Spot&);
PuzzleRule find_puzzle(const std::string& name);

} // namespace levelgen

#pragma once

#include <vector>

namespace ovra {
class CXmlNode;
}

// One cell of a shape: an offset from a cell (columns to the right, rows down) and how strongly
// it is struck there.
struct ShapeCell {
    int dx = 0;
    int dy = 0;
    int power = 0;
};

using CellShape = std::vector<ShapeCell>;

// Reads the "Cell" children of the node into the shape, in document order. A missing node
// leaves the shape as it was and gives false.
bool LoadCellShape(const ovra::CXmlNode& node, CellShape& shape);

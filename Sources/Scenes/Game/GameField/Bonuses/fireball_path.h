#pragma once

#include <functional>
#include <vector>

class CLevelDepot;

// The cells a fireball crosses from a cell in one direction (columns, rows: one of the four unit
// steps): the neighbour first, then on while each cell passes the test. It stops at the field's
// edges and at the end of a row, never running on into the next row.
std::vector<int> FireBallPath(const CLevelDepot& level, int cell, int columns, int rows,
                              const std::function<bool(int)>& passes);

#pragma once

#include "Scenes/Shop/puzzle_description.h"

#include <optional>
#include <vector>

// The kinds of a grid's cards, by cell, dealt a pair at a time from the free cells. The kinds
// come in turn (0, 1, 2, 0, ...); an entry gives at most its "pairs_count" pairs and is passed
// over once it has given them. Every other pair tries a few times not to land beside its first
// card. Nothing when the cell count is odd or the entries hold too few pairs for the grid.
std::optional<std::vector<unsigned>> DealCards(const std::vector<PuzzleDescription::Card>& entries,
                                               int columns, int cell_count);

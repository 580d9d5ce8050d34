#pragma once

#include <vector>

// The cells a random strike bonus hits, in the order they are chosen: at most `total` of the
// candidates, the first min(`puzzle`, tiled) of them drawn from the cells that still hold puzzle
// tiles, the rest from the other candidates and the tiled ones left over. Draws use the
// engine's one generator.
std::vector<int> ChooseStrikeCells(std::vector<int> tiled, std::vector<int> plain, int total,
                                   int puzzle);

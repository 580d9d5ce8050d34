/*
 * Steps neighbour by neighbour from the cell in the given direction, collecting cells until
 * GetNeighbour gives -1 or a cell fails the test.
 */
#include "Scenes/Game/GameField/Bonuses/fireball_path.h"

#include "Scenes/Game/Depots/game_data_level.h"

std::vector<int> FireBallPath(const CLevelDepot& level, int cell, int columns, int rows,
                              const std::function<bool(int)>& passes)
{
    std::vector<int> path;
    for (int next = level.GetNeighbour(cell, columns, rows); next != -1 && passes(next);
         next = level.GetNeighbour(next, columns, rows))
        path.push_back(next);
    return path;
}

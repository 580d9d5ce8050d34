/*
 * Draws strike cells without repeats, filling the puzzle quota from the tiled cells first.
 */
#include "Scenes/Game/GameField/Bonuses/strike_choice.h"

#include "core/random.h"

#include <algorithm>

namespace {

// Takes one cell at random out of the list; the others keep their order.
int DrawFrom(std::vector<int>& cells)
{
    const int last = static_cast<int>(cells.size()) - 1;
    // Only called on a non-empty list, because count never exceeds the number of candidates.
    const auto at = cells.begin() + ovra::core::random(0, last);
    const int cell = *at;
    cells.erase(at);
    return cell;
}

} // namespace

std::vector<int> ChooseStrikeCells(std::vector<int> tiled, std::vector<int> plain, int total,
                                   int puzzle)
{
    const int candidates = static_cast<int>(tiled.size() + plain.size());
    // With 3 tiled, 5 plain, total 4 and puzzle 2: count is 4 and from_tiles is 2, then 2 more are
    // drawn from the 5 plain plus the one tiled cell left. A negative total or puzzle gives 0.
    const int count = std::max(0, std::min(total, candidates));
    const int from_tiles =
        std::max(0, std::min({puzzle, static_cast<int>(tiled.size()), count}));
    std::vector<int> chosen;
    chosen.reserve(static_cast<size_t>(count));
    for (int i = 0; i < from_tiles; ++i)
        chosen.push_back(DrawFrom(tiled));
    plain.insert(plain.end(), tiled.begin(), tiled.end());
    for (int i = from_tiles; i < count; ++i)
        chosen.push_back(DrawFrom(plain));
    return chosen;
}

#include "Scenes/Shop/Puzzles/cards_dealing.h"

#include "core/random.h"

namespace {

// How often a pair that should not lie side by side draws its second card again.
constexpr int neighbour_redraws = 5;

// Takes one free cell at random.
int DrawCell(std::vector<int>& free)
{
    const int at = ovra::core::random(0, static_cast<int>(free.size()) - 1);
    const int cell = free[static_cast<size_t>(at)];
    free.erase(free.begin() + at);
    return cell;
}

// Row ends are not told apart: the cell after a row's last counts as its neighbour.
bool IsNeighbour(int a, int b, int columns)
{
    return b == a - 1 || b == a + 1 || b == a - columns || b == a + columns;
}

// The entry of each pair in turn, each entry giving no more pairs than it has.
std::optional<std::vector<unsigned>> PairKinds(const std::vector<PuzzleDescription::Card>& entries,
                                               int pairs)
{
    std::vector<int> left;
    for (const auto& entry : entries)
        left.push_back(entry.pairs_count);
    std::vector<unsigned> kinds;
    unsigned next = 0;
    while (static_cast<int>(kinds.size()) < pairs) {
        unsigned tried = 0;
        while (tried < entries.size() && left[next] <= 0) {
            next = (next + 1) % entries.size();
            ++tried;
        }
        if (tried == entries.size())
            return std::nullopt;
        --left[next];
        kinds.push_back(next);
        next = (next + 1) % entries.size();
    }
    return kinds;
}

} // namespace

std::optional<std::vector<unsigned>> DealCards(const std::vector<PuzzleDescription::Card>& entries,
                                               int columns, int cell_count)
{
    if (cell_count < 0 || cell_count % 2 != 0)
        return std::nullopt;
    const auto pair_kinds = PairKinds(entries, cell_count / 2);
    if (!pair_kinds)
        return std::nullopt;
    std::vector<unsigned> kinds(static_cast<size_t>(cell_count), 0);
    std::vector<int> free;
    for (int cell = 0; cell < cell_count; ++cell)
        free.push_back(cell);
    bool apart = false;
    for (size_t pair = 0; pair < pair_kinds->size(); ++pair) {
        const unsigned kind = (*pair_kinds)[pair];
        const int a = DrawCell(free);
        kinds[static_cast<size_t>(a)] = kind;
        apart = pair == 0 ? ovra::core::random(0, 1) == 0 : !apart;
        int at = ovra::core::random(0, static_cast<int>(free.size()) - 1);
        for (int redraw = 0; apart && redraw < neighbour_redraws &&
                             IsNeighbour(a, free[static_cast<size_t>(at)], columns);
             ++redraw)
            at = ovra::core::random(0, static_cast<int>(free.size()) - 1);
        kinds[static_cast<size_t>(free[static_cast<size_t>(at)])] = kind;
        free.erase(free.begin() + at);
    }
    return kinds;
}

#include "level_plan.h"

#include "field_patterns.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <random>

namespace levelgen {

int LevelPlan::PuzzleLayers() const
{
    int layers = 0;
    for (const PlannedCell& cell : cells)
        layers += cell.layers;
    return layers;
}

namespace {

// Locked balls take the plain types 1 to 4, which every level can use; a lock takes a type no
// locked neighbour has where one is left, so locks never line up into a match before play
// starts (with all four taken, any choice pairs with one neighbour, which differs from its own).
constexpr int lock_types = 4;

void PlaceGenerators(LevelPlan& plan)
{
    for (int y = 0; y < plan.height; ++y)
        for (int x = 0; x < plan.width; ++x) {
            PlannedCell& cell = plan.cells[static_cast<std::size_t>(x + y * plan.width)];
            cell.generator = cell.in_play && (y == 0 || !plan.At(x, y - 1).in_play);
        }
}

int LockType(const LevelPlan& plan, int index)
{
    const int x = index % plan.width;
    const int y = index / plan.width;
    const int dx[] = {-1, 1, 0, 0};
    const int dy[] = {0, 0, -1, 1};
    for (int type = 1; type <= lock_types; ++type) {
        bool taken = false;
        for (int side = 0; side < 4; ++side) {
            const int nx = x + dx[side];
            const int ny = y + dy[side];
            if (nx >= 0 && ny >= 0 && nx < plan.width && ny < plan.height)
                taken = taken || plan.At(nx, ny).lock_type == type;
        }
        if (!taken)
            return type;
    }
    return 1;
}

// Whether the cell and those below it in its column hold no puzzle layer.
bool ClearBelow(const LevelPlan& plan, int index)
{
    for (int y = index / plan.width; y < plan.height; ++y)
        if (plan.At(index % plan.width, y).layers > 0)
            return false;
    return true;
}

// Freezes, then locks, on cells drawn without repeats from those in play below the generators.
// A freeze goes where no puzzle layer lies in its cell or below it: glass lets no ball through
// and breaks only under a ball that drops three cells onto it or a blast beside it, and a
// puzzle there would hold the level's end on that wait (with such puzzles the hint follower
// lost most plays of most levels past the first band). The draw is written out rather than
// left to std::shuffle, whose order the library chooses.
void PlaceFreezesAndLocks(LevelPlan& plan, int freezes, int freeze_level, int locks)
{
    std::vector<int> free;
    for (std::size_t i = 0; i < plan.cells.size(); ++i)
        if (plan.cells[i].in_play && !plan.cells[i].generator)
            free.push_back(static_cast<int>(i));
    std::minstd_rand draw(static_cast<std::minstd_rand::result_type>(plan.number));
    const auto take = [&](auto&& allowed) {
        std::vector<std::size_t> choices;
        for (std::size_t at = 0; at < free.size(); ++at)
            if (allowed(free[at]))
                choices.push_back(at);
        if (choices.empty())
            return std::optional<std::size_t>();
        const std::size_t at = choices[draw() % choices.size()];
        const int index = free[at];
        free.erase(free.begin() + static_cast<std::ptrdiff_t>(at));
        return std::optional(static_cast<std::size_t>(index));
    };
    for (int i = 0; i < freezes; ++i)
        if (const auto cell = take([&](int index) { return ClearBelow(plan, index); }))
            plan.cells[*cell].freeze = freeze_level;
    for (int i = 0; i < locks; ++i)
        if (const auto cell = take([](int) { return true; })) {
            plan.cells[*cell].lock = 1;
            plan.cells[*cell].lock_type = LockType(plan, static_cast<int>(*cell));
        }
}

} // namespace

LevelPlan plan_level(const Table& table, const Band& band, int number)
{
    const int step = number - band.first;
    const int steps = band.last - band.first;
    LevelPlan plan;
    plan.number = number;
    plan.width = band.width;
    plan.height = band.height;
    plan.pos_x = table.centre_x - band.width * table.cell / 2.0;
    plan.pos_y = table.centre_y - band.height * table.cell / 2.0;
    plan.ball_types = band.ball_types.Whole(step, steps);
    plan.shape = band.shapes[static_cast<std::size_t>(step) % band.shapes.size()];
    plan.puzzle = band.puzzles[static_cast<std::size_t>(step) % band.puzzles.size()];

    const ShapeRule shape = find_shape(plan.shape);
    const PuzzleRule puzzle = find_puzzle(plan.puzzle);
    const int deepest = band.layers.Whole(step, steps);
    int layers_used = 0;
    plan.cells.resize(static_cast<std::size_t>(band.width * band.height));
    for (int y = 0; y < band.height; ++y)
        for (int x = 0; x < band.width; ++x) {
            const Spot spot{x, y, band.width, band.height};
            PlannedCell& cell = plan.cells[static_cast<std::size_t>(x + y * band.width)];
            cell.in_play = shape(spot);
            cell.layers = cell.in_play ? std::min(deepest, puzzle(spot)) : 0;
            layers_used = std::max(layers_used, cell.layers);
        }
    // The layers' pictures take turns, starting from a different one level by level.
    for (int layer = 0; layer < layers_used; ++layer)
        plan.puzzle_tiles.push_back(1 + (layer + number) % 2);

    // The clock as the band gives it, or growing with the work the level sets, in whole steps
    // of five seconds.
    const double clock = band.play_time.At(step, steps) +
                         band.time_per_layer.At(step, steps) * plan.PuzzleLayers();
    plan.play_time = !band.clocks.empty() ? band.clocks[static_cast<std::size_t>(step)]
                                          : 5.0 * std::round(clock / 5.0);

    PlaceGenerators(plan);
    PlaceFreezesAndLocks(plan, band.freezes.Whole(step, steps),
                         band.freeze_level.Whole(step, steps), band.locks.Whole(step, steps));
    return plan;
}

} // namespace levelgen

// The chips layer's moves: swaps, fall passes with their diagonal slides, the refill from
// generator cells, the end of a step (bounces, freezes cracked by falling chips) and the
// instant fill of a new level.

#include "Scenes/Game/GameField/chips_field.h"

#include "Scenes/Game/Depots/game_data_chips.h"
#include "Scenes/Game/Depots/field_objects_depot.h"
#include "Scenes/Game/Depots/game_data_level.h"
#include "Scenes/Game/GameField/bounce_effect.h"
#include "Scenes/Game/GameField/chips_settings.h"
#include "depot_providers.h"

#include "core/accessors.h"
#include "core/random.h"
#include "engine/media.h"

#include <boost/make_shared.hpp>

#include <algorithm>

namespace {

int RandomIndex(size_t count)
{
    return ovra::core::random(0, static_cast<int>(count) - 1);
}

} // namespace

bool CChipsField::StartChipMove(unsigned index, float time)
{
    if (!HasChip(index))
        return false;
    CellData& cell = _cells[index];
    ChipData& chip = *cell.chip;
    chip.target_x = cell.x;
    chip.target_y = cell.y;
    chip.move_time = time;
    MarkChanged(); // a moving chip offers no move
    const float dx = cell.x - chip.ball.GetX();
    const float dy = cell.y - chip.ball.GetY();
    if (dx == 0.0f && dy != 0.0f) {
        ++chip.fall_count;
        chip.side_move_count = 0;
    } else {
        chip.fall_count = 0;
        ++chip.side_move_count;
    }
    chip.moving = true;
    if (time > 0.0f) {
        chip.velocity_x = dx / time;
        chip.velocity_y = dy / time;
    } else {
        chip.ball.SetPosition(chip.target_x, chip.target_y);
        chip.velocity_x = chip.velocity_y = 0.0f;
        chip.move_time = 0.0f;
    }
    if (chip.move_time > 0.0f)
        cell.state = CELL_CHIP_MOVING_IN;
    return chip.move_time > 0.0f;
}

bool CChipsField::SwapChips(unsigned a, unsigned b, bool forward)
{
    if (!IsInside(a) || !IsInside(b))
        return false;
    ExchangeChips(a, b);
    const ChipsSettings& settings = GetChipsSettings();
    const float time = forward ? settings.swap_time : settings.swap_back_time;
    StartChipMove(a, time);
    StartChipMove(b, time);
    if (!forward && !settings.mismatch_sound.empty())
        ovra::engine::media->PlaySound(settings.mismatch_sound);
    return true;
}

bool CChipsField::Fall()
{
    const bool moved = FallHalf(true, true) | FallHalf(false, true);
    if (moved)
        MarkChanged();
    return moved;
}

// The columns fall, then slide (each slide followed by a fall of its column), in one direction.
bool CChipsField::FallHalf(bool left_to_right, bool animate)
{
    const int width = Width();
    const auto column_at = [&](int i) { return left_to_right ? i : width - 1 - i; };
    bool moved = false;
    for (int i = 0; i < width; ++i)
        moved |= FallColumn(column_at(i), animate);
    for (int i = 0; i < width; ++i)
        if (SlideDiagonal(column_at(i), animate)) {
            FallColumn(column_at(i), animate);
            moved = true;
        }
    return moved;
}

// Whether a chip may leave the cell: it rests there, unlocked, unfrozen, and the cell does not
// hold it back for a delay.
bool CChipsField::CanChipLeave(unsigned index) const
{
    const CellData& cell = _cells[index];
    return cell.state == CELL_RESTING && !IsChipLocked(index) && cell.freeze_level == 0 &&
           cell.delay.GetState() == cell.delay.stopped;
}

bool CChipsField::CanChipEnter(unsigned index) const
{
    const CellData& cell = _cells[index];
    return cell.state == CELL_EMPTY && cell.enabled && cell.freeze_level == 0;
}

// Moves the chip of one cell into an empty one, animated, or at once. Either way the chip goes
// with its cell's state: a ball left behind in a cell marked empty would float there, never
// match and hide the chip generated beneath it.
void CChipsField::MoveChipInto(unsigned from, unsigned to, bool animate)
{
    if (animate && _cells[from].chip)
        ChipPlaysState(*_cells[from].chip, FOS_DEFAULT, false);
    ExchangeChips(to, from); // `from` is left empty
    if (animate) {
        StartChipMove(to, GetChipsSettings().ball_fall_time_per_cell);
        return;
    }
    // A cell of the fill that has no chip yet moves on its state alone.
    _cells[to].state = CELL_CHIP_MOVING_IN;
    PlaceChipAtCell(to);
}

bool CChipsField::FallColumn(int column, bool animate)
{
    const int width = Width();
    bool result = false;
    for (int target = LevelInPlay().GetCellIndex(column, LevelInPlay()._field_height - 1);
         target != -1; target = Next(static_cast<unsigned>(target), -width)) {
        const unsigned t = static_cast<unsigned>(target);
        if (!CanChipEnter(t))
            continue;
        if (_cells[t].generator) {
            result = true;
            if (!animate) {
                if (_cells[t].chip)
                    ChipPlaysState(*_cells[t].chip, FOS_DEFAULT, false);
                _cells[t].state = CELL_RESTING;
            }
        }
        const int above = Next(t, -width);
        if (above == -1 || !CanChipLeave(static_cast<unsigned>(above)))
            continue;
        MoveChipInto(static_cast<unsigned>(above), t, animate);
        result = true;
    }
    return result;
}

bool CChipsField::SlideDiagonal(int column, bool animate)
{
    const int width = Width();
    for (int c = LevelInPlay().GetCellIndex(column, LevelInPlay()._field_height - 1); c != -1;
         c = Next(static_cast<unsigned>(c), -width)) {
        const unsigned cell = static_cast<unsigned>(c);
        if (!CanChipLeave(cell))
            continue;
        const int side = ChooseSlideSide(cell);
        if (side == 0)
            continue;
        const int below = Next(cell, width);
        const int destination = below == -1 ? -1 : Next(static_cast<unsigned>(below), side);
        if (destination == -1 || !CanChipEnter(static_cast<unsigned>(destination)))
            continue;
        MoveChipInto(cell, static_cast<unsigned>(destination), animate);
        return true;
    }
    return false;
}

int CChipsField::ChooseSlideSide(unsigned cell) const
{
    const int width = Width();
    const int below = Next(cell, width);
    const auto count = [&](int side) {
        const int start = below == -1 ? -1 : Next(static_cast<unsigned>(below), side);
        if (start == -1 || IsChipIncoming(static_cast<unsigned>(start)))
            return 0;
        return CountEmptyDiagonal(static_cast<unsigned>(start), side);
    };
    const int left = count(-1);
    const int right = count(1);
    if (left > right)
        return -1;
    if (right > left)
        return 1;
    if (left == 0)
        return 0;
    return ovra::core::random(0, 1) == 1 ? -1 : 1;
}

bool CChipsField::IsChipIncoming(unsigned start) const
{
    for (int c = static_cast<int>(start); c != -1; c = Next(static_cast<unsigned>(c), -Width())) {
        switch (_cells[static_cast<unsigned>(c)].state) {
        case CELL_INACTIVE:
        case CELL_RESTING:
            return false;
        case CELL_CHIP_REMOVED:
        case CELL_CHIP_MOVING_IN:
            return true;
        default:
            break; // empty or a freeze breaking: look further up
        }
    }
    return false;
}

int CChipsField::CountEmptyDiagonal(unsigned cell, int side) const
{
    int count = 0;
    for (int c = static_cast<int>(cell); c != -1;) {
        const CellData& here = _cells[static_cast<unsigned>(c)];
        if (here.state != CELL_EMPTY || !here.enabled)
            break;
        ++count;
        const int below = Next(static_cast<unsigned>(c), Width());
        c = below == -1 ? -1 : Next(static_cast<unsigned>(below), side);
    }
    return count;
}

bool CChipsField::FillGenerators()
{
    bool any = false;
    for (const unsigned cell : _generator_cells)
        if (_cells[cell].state == CELL_EMPTY) {
            GenerateChip(cell);
            any = true;
        }
    return any;
}

void CChipsField::GenerateChip(unsigned index)
{
    if (!IsInside(index))
        return;
    const CLevelDepot& level = LevelInPlay();
    int type = -1;
    if (ovra::core::frandom(0.0f, 99.0f) < level._puzzle_ball_probability)
        type = chips_depot_holder.Get()->_puzzle_ball.type;
    else if (!level.used_chip_types.empty())
        type = level.used_chip_types[static_cast<size_t>(RandomIndex(level.used_chip_types.size()))].type;
    CreateChip(index, type, FOS_CREATE, 0, 1);
    CellData& cell = _cells[index];
    FadeIn(cell, GetChipsSettings().ball_create_time, false);
    cell.state = CELL_RESTING;
    MarkChanged();
}

void CChipsField::SettleCells(int a, int b, int c, int d)
{
    for (unsigned index = 0; index < _cells.size(); ++index) {
        const int i = static_cast<int>(index);
        if (i == a || i == b || i == c || i == d)
            continue;
        CellData& cell = _cells[index];
        if (cell.state == CELL_CHIP_MOVING_IN && cell.chip)
            cell.state = CELL_RESTING;
        else if (cell.generator && !cell.chip)
            GenerateChip(index);
    }
    MarkChanged();
}

void CChipsField::StartBounces()
{
    int bottom_row = -1;
    for (unsigned index = static_cast<unsigned>(_cells.size()); index-- > 0;) {
        CellData& cell = _cells[index];
        if (!HasRestingChip(index) || cell.chip->state == FOS_STOP ||
            cell.chip->fall_count + cell.chip->side_move_count == 0)
            continue;
        int column = 0;
        int row = 0;
        LevelInPlay().GetCellColRow(static_cast<int>(index), column, row);
        if (bottom_row == -1)
            bottom_row = row;
        ChipPlaysState(*cell.chip, FOS_STOP, true);
        AddCellEffect(cell, boost::make_shared<CBounceEffect>(row, bottom_row), false);
    }
}

int CChipsField::MeltFreezes()
{
    int broken = 0;
    std::erase_if(_frozen_cells, [&](unsigned cell) {
        if (!TryBreakFreeze(cell))
            return false;
        ++broken;
        return _cells[cell].freeze_level == 0;
    });
    return broken;
}

bool CChipsField::TryBreakFreeze(unsigned index)
{
    const int above = Next(index, -Width());
    if (above == -1 || !IsCellFrozen(index) || !HasChip(static_cast<unsigned>(above)))
        return false;
    const ChipData& chip = *_cells[static_cast<unsigned>(above)].chip;
    if (chip.move_time > 0.0f ||
        chip.fall_count < static_cast<unsigned>(std::max(0, GetChipsSettings().n_falls_for_kill_freeze)))
        return false;
    BreakFreeze(index, true);
    return true;
}

int CChipsField::ChooseTypeExcept(const std::vector<int>& excluded) const
{
    std::vector<int> allowed;
    for (const ChipDesc& chip : LevelInPlay().used_chip_types)
        if (std::find(excluded.begin(), excluded.end(), chip.type) == excluded.end())
            allowed.push_back(chip.type);
    return allowed.empty() ? -1 : allowed[static_cast<size_t>(RandomIndex(allowed.size()))];
}

// A cell the fill gives a ball: one the generators reach, and glass that the level left empty.
// Glass holds its ball fast; without one it would break only under a ball dropping three
// cells onto it, which glass close below a generator never sees, and no blast strikes an
// empty cell, so its puzzle layers could never be reached.
bool CChipsField::TakesBallAtStart(unsigned index) const
{
    const CellData& cell = _cells[index];
    if (cell.chip)
        return false;
    return cell.state == CELL_RESTING ||
           (cell.state == CELL_EMPTY && cell.enabled && cell.freeze_level != 0);
}

void CChipsField::FillInstantly()
{
    // The chips fall and slide at once to where they come to rest; the cells the generators
    // reach rest too, still without a chip.
    for (bool changed = true; changed;) {
        changed = FallHalf(true, false);
        for (CellData& cell : _cells)
            if (cell.state == CELL_CHIP_MOVING_IN)
                cell.state = CELL_RESTING;
    }
    const CLevelDepot& level = LevelInPlay();
    const int puzzle_type = chips_depot_holder.Get()->_puzzle_ball.type;
    const int width = Width();
    for (unsigned index = 0; index < _cells.size(); ++index) {
        if (!TakesBallAtStart(index))
            continue;
        std::vector<int> excluded;
        for (const int step : {-width, -1, 1, width}) {
            const int n = Next(index, step);
            if (n != -1 && HasRestingChip(static_cast<unsigned>(n)))
                excluded.push_back(GetChipType(static_cast<unsigned>(n)));
        }
        int type = ChooseTypeExcept(excluded);
        if (ovra::core::frandom(0.0f, 100.0f) < level._puzzle_ball_probability_at_start &&
            std::find(excluded.begin(), excluded.end(), puzzle_type) == excluded.end())
            type = puzzle_type;
        if (type == -1)
            type = ChooseTypeExcept({});
        CreateChip(index, type, FOS_DEFAULT, 0, 0);
    }
    MarkChanged();
}

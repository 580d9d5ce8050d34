// The player's mouse on the field: selection, hover and the start of swaps.

#include "Scenes/Game/GameField/game_field.h"

#include "Scenes/Game/Depots/field_objects_depot.h"
#include "Scenes/Game/Depots/game_data_level.h"
#include "depot_providers.h"

#include "core/accessors.h"
#include "kernel/input.h"

#include <algorithm>

// Ignored while both swap slots are busy or input is off. The cases run in order: a selected bonus
// takes the click; clicking the selected bomb detonates it; clicking a selectable neighbour of the
// selection swaps the two; anything else moves the selection.
void CGameField::OnLeftDown()
{
    if (!_swaps[1].IsEmpty() || !_input_on)
        return;
    _pressed = true;
    _pressed_on_selection = false;
    const int cell = GetCellUnderMouse();
    if (IsBonusSelected()) {
        ApplySelectedBonus(cell);
        return;
    }
    const int selected = _selection_marker.GetCell();
    if (selected != -1 && cell == selected && _chips.IsBombChip(static_cast<unsigned>(cell))) {
        _chips.SetChipState(static_cast<unsigned>(cell), FOS_DEFAULT, false);
        _selection_marker.Hide();
        DetonateBombChip(cell);
        // A bomb detonation lets the full-time bonus show once more.
        _full_time_bonus_blocked = false;
        return;
    }
    if (selected != -1 && AreNeighbours(selected, cell) && CanSelectCell(cell)) {
        StartSwap(cell);
        return;
    }
    // Leaving the old selection returns its chip to the default state. Pressing the selected cell
    // again leaves the choice to `OnLeftUp`.
    if (selected != -1) {
        if (cell == selected)
            _pressed_on_selection = true; // the release decides
        else if (_chips.HasChip(static_cast<unsigned>(selected)))
            _chips.SetChipState(static_cast<unsigned>(selected), FOS_DEFAULT, false);
    }
    if (!CanSelectCell(cell))
        return; // the marker stays where it was
    _selection_marker.Hide();
    _selection_marker.Show(cell);
    _chips.SetChipState(static_cast<unsigned>(cell), FOS_SELECT, true);
}

// Deselects only when the press began on the selected cell and the release is over that same cell,
// so a press that drags away keeps the selection.
void CGameField::OnLeftUp()
{
    _pressed = false;
    const int selected = _selection_marker.GetCell();
    if (_pressed_on_selection && selected != -1 && GetCellUnderMouse() == selected)
        Deselect();
    _pressed_on_selection = false;
}

void CGameField::OnRightDown()
{
    if (_selection_marker.GetCell() != -1)
        Deselect();
    _pressed_on_selection = false;
}

void CGameField::Deselect()
{
    const int selected = _selection_marker.GetCell();
    if (_chips.HasChip(static_cast<unsigned>(selected)))
        _chips.SetChipState(static_cast<unsigned>(selected), FOS_DEFAULT, false);
    _selection_marker.Hide();
}

bool CGameField::IsPointInside(float x, float y)
{
    const CLevelDepot* level = level_depot_holder.Get();
    return level && level->GetCellAt(x, y) != -1;
}

// Returns -1 when no level or mouse is available, or the pointer lies outside every cell.
int CGameField::GetCellUnderMouse() const
{
    const CLevelDepot* level = level_depot_holder.Get();
    if (!level || !ovra::kernel::mouse.IsValid())
        return -1;
    return level->GetCellAt(static_cast<float>(ovra::kernel::mouse->GetX()),
                            static_cast<float>(ovra::kernel::mouse->GetY()));
}

void CGameField::UpdateHover()
{
    // Once the mouse leaves the position held in `_pointer_at_input`, it is cleared, which lets
    // the hover marker show again below.
    if (_pointer_at_input && ovra::kernel::mouse.IsValid() &&
        *_pointer_at_input != ovra::core::ipoint{ovra::kernel::mouse->GetX(), ovra::kernel::mouse->GetY()})
        _pointer_at_input.reset();
    const int cell = GetCellUnderMouse();
    const int selected = _selection_marker.GetCell();
    // Dragging the selected chip onto a neighbour swaps the two.
    if (cell != -1 && _pressed && selected != -1 && _swaps[1].IsEmpty() &&
        AreNeighbours(selected, cell) && CanSelectCell(cell)) {
        StartSwap(cell);
        _pressed_on_selection = false;
    }
    // Hint candidates refresh only while no swap is in progress; during a swap the hint is hidden.
    if (_swaps[0].IsEmpty()) {
        if (MayRefreshHintCandidates(cell)) {
            _hover_cell = cell;
            _move_hint.SetCandidates(_chips.CollectMovesNear(cell));
        }
    } else {
        _move_hint.Hide();
    }
    if (cell == -1 || !_chips.HasRestingChip(static_cast<unsigned>(cell))) {
        _bonus_target_marker.Hide();
        _mouse_over_marker.Hide();
    } else if (IsBonusSelected()) {
        HighlightBonusTargets(cell);
    } else if (CanSelectCell(cell)) {
        if (!_pointer_at_input && _mouse_over_marker.GetCell() != cell)
            _mouse_over_marker.Show(cell);
    } else {
        _bonus_target_marker.Hide();
        _mouse_over_marker.Hide();
    }
}

bool CGameField::AreNeighbours(int a, int b) const
{
    const CLevelDepot* level = level_depot_holder.Get();
    return a != -1 && b != -1 && level && level->AreNeighbours(a, b);
}

// Only movable chips can be selected, and while a bonus runs its target cells cannot be.
bool CGameField::CanSelectCell(int cell) const
{
    if (cell < 0 || !_chips.IsCellMovable(static_cast<unsigned>(cell)))
        return false;
    return !IsBonusRunning() || std::find(_bonus_target_cells.begin(), _bonus_target_cells.end(),
                                          cell) == _bonus_target_cells.end();
}

// Swaps the two chips and fills the first free slot. Callers start swaps only when `_swaps[1]` is
// empty, so a slot is always free. `check` true makes `ResolveSwap` test the swap for a match.
void CGameField::StartSwap(int cell)
{
    const int selected = _selection_marker.GetCell();
    _chips.SwapChips(static_cast<unsigned>(selected), static_cast<unsigned>(cell), true);
    PendingSwap& slot = _swaps[0].IsEmpty() ? _swaps[0] : _swaps[1];
    slot = {selected, cell, true};
    _chips.SetChipState(static_cast<unsigned>(cell), FOS_MOVE, true);
    _chips.SetChipState(static_cast<unsigned>(selected), FOS_MOVE, true);
    _selection_marker.Hide();
    _hinted_move_marker.Hide();
}

// Refreshes only when play is idle and the hint is hidden, and then only if the hovered cell
// changed, no candidates are held, or the chips changed since the last scan.
bool CGameField::MayRefreshHintCandidates(int cell) const
{
    if (!_input_on || !_hint_on || _finished || IsBonusRunning() || IsBonusSelected() ||
        _step_delay != 0.0f || !_swaps[0].IsEmpty() || _move_hint.IsShowing())
        return false;
    return cell != _hover_cell || !_move_hint.HasCandidates() || _chips.IsChangedSinceHintScan();
}

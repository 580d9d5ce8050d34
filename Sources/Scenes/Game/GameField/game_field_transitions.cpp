// Showing and hiding the field, the chips' fade-out while the scene hides them, and drawing.

#include "Scenes/Game/GameField/game_field.h"

#include "Scenes/Game/Depots/game_data_common.h"
#include "Scenes/Game/Depots/game_data_level.h"
#include "Scenes/Game/GameField/game_field_settings.h"
#include "depot_providers.h"

#include "core/accessors.h"
#include "engine/particles.h"
#include "kernel/graphics.h"
#include "objects/emitter.h"
#include "objects/scroll_3d.h"

bool CGameField::BeginShowTransition()
{
    StartTransition(GetGameFieldSettings().appear, true);
    _selection_marker.Hide();
    _finished = false;
    _full_time_bonus_blocked = true;
    return true;
}

bool CGameField::BeginHideTransition()
{
    StartTransition(GetGameFieldSettings().disappear, false);
    ResetSelection(false);
    PauseBonuses();
    ClearFieldEffects();
    return true;
}

void CGameField::StartTransition(const TransitionDesc& /*desc*/, bool /*appear*/)
{
    _mouse_over_marker.Hide();
    _bonus_target_marker.Hide();
    _transition_objects.clear();
    _move_hint.Hide();
    _tiles.StopWave();
}

bool CGameField::UpdateTransition(float /*dt*/)
{
    if (IsShowing()) {
        FinishShowing();
        if (_statistics.AllPuzzlesBroken()) {
            SetPendingResult(PENDING_PUZZLES_BROKEN);
            ClearBonuses();
            _changed = true;
        } else {
            ResumeBonuses();
            EnableInput();
            _tiles.RestartWavePeriod();
        }
    } else if (IsHiding()) {
        FinishHiding();
    }
    return IsShowing() || IsHiding();
}

void CGameField::MakeRenderTargets() {}

void CGameField::PrepareBorderTiles()
{
    _border_tiles.clear();
    for (const BorderTile& tile : GetGameFieldSettings().fill_tiles) {
        _border_tiles.emplace_back(tile.type, 0.0f, 0.0f, tile.angle);
        _border_tiles.back().SetState(FOS_DEFAULT);
    }
}

void CGameField::CreateLevelStartEmitter()
{
    _level_start_emitter.reset();
    const CLevelDepot& level = *level_depot_holder.Get();
    _outline = ComputeFieldOutline(
        level._field_width, level._field_height,
        [this](int cell) { return _tiles.IsTileCell(cell); },
        [this](int cell) { return _chips.IsCellActive(static_cast<unsigned>(cell)); });
    const ovra::core::point origin = level._field_origin;
    const ovra::core::point centre(
        origin.x + static_cast<float>(_outline.min_column) * level._cell_width +
            static_cast<float>(_outline.ColumnSpan()) * level._cell_width / 2.0f,
        origin.y + static_cast<float>(_outline.first_row) * level._cell_height +
            static_cast<float>(_outline.RowSpan()) * level._cell_height / 2.0f);
    const ovra::core::point at = centre + _level_start_offset;
    if (ovra::engine::particles.IsValid())
        _level_start_emitter = ovra::engine::particles->CreateEmitter(
            GetGameFieldSettings().level_start_emitter, at.x, at.y, true);
}

void CGameField::Render()
{
    _tiles.Render(!_fade_out.active);
    const CLevelDepot* level = level_depot_holder.Get();
    if (level && _input_on) {
        if (IsBonusSelected())
            _bonus_target_marker.Render(*level);
        else
            _mouse_over_marker.Render(*level);
        _selection_marker.Render(*level);
    }
    _chips.Render();
    if (_hint_on)
        _move_hint.Render();
    RenderFieldEffects();
    for (const auto& object : _transient_objects)
        object->Render();
}

ovra::core::rect CGameField::GetBounds() const { return ovra::core::rect(GetPosition(), GetSize()); }

bool CGameField::OnDeviceReset() { return true; }

void CGameField::StartDisappear()
{
    if (_fade_out.active && _fade_out.disappearing)
        return;
    ResetSelection(false);
    const unsigned ms = GetGameFieldSettings().hide_time_ms;
    _fade_out.timer.Start(ms);
    _fade_out.step = ms ? 1.0f / static_cast<float>(ms) : 0.0f;
    _fade_out.active = true;
    _fade_out.disappearing = true;
}

void CGameField::StartAppear()
{
    if (_fade_out.active && !_fade_out.disappearing)
        return;
    const unsigned ms = GetGameFieldSettings().show_time_ms;
    _fade_out.timer.Start(ms);
    _fade_out.step = ms ? 1.0f / static_cast<float>(ms) : 0.0f;
    _fade_out.disappearing = false;
}

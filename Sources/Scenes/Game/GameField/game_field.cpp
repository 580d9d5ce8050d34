/*
 * Builds the game field and runs its frame step. Each frame may split long time steps, update the
 * layers and bonuses, and resolve pending swaps. It then advances the fall step, settles chips and
 * runs matches. _step_delay, _changed, _stable and _swaps carry the state between these steps, so
 * their order within Update matters. A level ends in two stages. SetPendingResult stores a reason,
 * and PublishResultWhenIdle turns it into _result and _finished once IsIdle holds or after
 * kMaxResultWait seconds. ContinuePlay clears both so input can come back.
 */
#include "Scenes/Game/GameField/game_field.h"

#include "Scenes/Game/Depots/game_data_level.h"
#include "Scenes/Game/GameField/chips_settings.h"
#include "Scenes/Game/GameField/game_field_host.h"
#include "Scenes/Game/GameField/game_field_settings.h"
#include "Scenes/Game/bonus_game_panel.h"
#include "Scenes/UserEvents/user_event_depot.h"
#include "depot_providers.h"
#include "flying_chips_widget.h"

#include "core/accessors.h"
#include "core/report.h"
#include "kernel/input.h"
#include "objects/emitter.h"
#include "objects/scroll_3d.h"
#include "objects/sprite.h"

#include <algorithm>
#include <string>

namespace {

// A level's result must come even when something on the field never ends (an emitter or
// effect made to loop): after this long waiting for the field to settle it is posted anyway.
constexpr float kMaxResultWait = 30.0f; // seconds

} // namespace

CGameField::CGameField(boost::shared_ptr<CBonusGamePanel> panel, IGameFieldHost* scene)
    : AWidget(ovra::KEYBOARD_NONE, ovra::MOUSE_TAKES, ovra::WIDGET_HIDDEN),
      ABonusFieldSource(_chips, _tiles),
      _mouse_over_marker(GetGameFieldSettings().mouse_over_sprite),
      _bonus_target_marker(GetGameFieldSettings().bonus_over_sprite),
      _selection_marker(GetGameFieldSettings().selected_cell_sprite),
      _hinted_move_marker(GetGameFieldSettings().hinted_move_sprite),
      _panel(std::move(panel)),
      _scene(scene)
{
    MakeBonusManager();
    // The tiles layer keeps a pointer to the field's statistics. The field listens for finished
    // chip effects, which mark it changed for the next settle.
    _tiles.SetStatistics(&_statistics);
    _chips.SetEffectListener(this);
    MakeRenderTargets();
}

CGameField::~CGameField()
{
    // Transition graphics, the plane and the start emitter are released first. The level depot is
    // destroyed only when one is held.
    _transition_objects.clear();
    _plane.reset();
    _level_start_emitter.reset();
    if (level_depot_holder.Get())
        DestroyLevelDepot();
}

bool CGameField::OnMove(float* x, float* y)
{
    // The move is applied as a delta from the current corner, so the chips, tiles and level depot
    // shift together with the widget.
    const ovra::core::point delta(*x - GetLeft(), *y - GetTop());
    _chips.Move(delta.x, delta.y);
    _tiles.Move(delta);
    if (CLevelDepot* level = level_depot_holder.Get())
        level->MoveField(delta);
    return true;
}

bool CGameField::HasChip(int cell) const
{
    // Negative cells are rejected before the unsigned cast, so -1 for no cell never becomes a huge
    // index.
    return cell >= 0 && _chips.HasChip(static_cast<unsigned>(cell));
}

void CGameField::OnChipEffectFinish(int /*cell*/) { _changed = true; }

void CGameField::LoadCommonSettings(const ovra::CXmlNode& common) { LoadFieldCommonSettings(common); }

// ---- The frame ----

bool CGameField::Update(float dt)
{
    // While the scene hides the chips nothing moves; an ending fade-in gives the input back.
    if (_fade_out.active) {
        // During a fade-out an expired timer changes nothing. Only an expired fade-in ends it and
        // re-enables input.
        if (!_fade_out.disappearing && _fade_out.timer.IsExpired()) {
            EnableInput();
            _fade_out.active = false;
            _fade_out.timer.Stop();
        }
        return true;
    }
    const bool showing = IsShowing();
    if (UpdateTransition(dt) || _finished)
        return true;

    // A long frame is split so that no chip skips a step of its fall.
    const float frame_time = dt;
    // With a 0.1 s step delay and a 0.25 s frame, this frame runs 0.1 and carries 0.15. The next
    // 0.016 s frame gets 0.166, runs 0.1 and carries 0.066.
    dt += _carried_time;
    if (_step_delay > 0.0f && dt > _step_delay) {
        _carried_time = dt - _step_delay;
        dt = _step_delay;
    } else {
        _carried_time = 0.0f;
    }
    // Every frame while IsShowing holds counts as changed, so settling runs throughout.
    _changed = showing;

    UpdateHover();
    _tiles.Update(dt);
    _mouse_over_marker.Update(dt);
    _bonus_target_marker.Update(dt);
    _selection_marker.Update(dt);
    _hinted_move_marker.Update(dt);
    _chips.Update(dt);

    // A bonus that held the field still and has just ended lets it fall and refill now.
    const bool was_blocking = IsBonusBlocking();
    UpdateBonuses(dt);
    if (was_blocking && !IsBonusBlocking())
        _changed = true;

    for (const auto& object : _transient_objects)
        object->Update(dt);
    UpdateFieldEffects(dt);
    if (_hint_on && !IsBonusSelected() && !IsBonusRunning())
        _move_hint.Update(dt);

    // When the first slot empties after resolving, the second slot moves into it. When both
    // resolve in one frame, the second swap's result is the one used.
    PendingSwap resolved = ResolveSwap(_swaps[0]);
    if (!_swaps[1].IsEmpty()) {
        const PendingSwap second = ResolveSwap(_swaps[1]);
        if (_swaps[0].IsEmpty())
            std::swap(_swaps[0], _swaps[1]);
        if (!second.IsEmpty())
            resolved = second;
    }

    // Order matters: a fall step that ends here lets SettleAfterChange run in the same frame, and
    // match processing then sees its outcome.
    AdvanceStepDelay(dt, resolved);
    SettleAfterChange();
    if (ShouldProcessMatches(resolved))
        RunMatchStep(resolved);
    else if (_statistics.time_left == 0.0f && _pending == PENDING_NONE)
        SetPendingResult(PENDING_TIME_OUT);

    if (const int selected = _selection_marker.GetCell(); selected != -1 && !CanSelectCell(selected))
        _selection_marker.Hide();

    // The real frame time is passed, not the clipped dt, so the result wait counts wall time.
    PublishResultWhenIdle(frame_time);
    if (!resolved.IsEmpty())
        _full_time_bonus_blocked = false;
    return true;
}

void CGameField::AdvanceStepDelay(float dt, const PendingSwap& resolved)
{
    // Zero means no fall step is running. The move hint timer is reset during steps, so no hint
    // appears while chips are moving.
    if (_step_delay == 0.0f)
        return;
    _move_hint.ResetTimer();
    _step_delay -= dt;
    if (_step_delay > 0.0f)
        return;
    _step_delay = 0.0f;
    // The cells of swaps still under way are not settled.
    const PendingSwap& first = !resolved.IsEmpty() ? resolved : _swaps[0];
    const PendingSwap& second =
        !resolved.IsEmpty() && !_swaps[0].IsEmpty() ? _swaps[0] : _swaps[1];
    _chips.SettleCells(first.a, first.b, second.a, second.b);
    _chips.StartBounces();
    _changed = true;
    // A negative melt count is clamped to zero before the unsigned cast.
    _statistics.n_freezes_broke += static_cast<unsigned>(std::max(0, _chips.MeltFreezes()));
    if (IsBonusSelected())
        HighlightBonusTargets(GetCellUnderMouse());
}

void CGameField::SettleAfterChange()
{
    if (!_changed || _step_delay != 0.0f)
        return;
    _chips.PlaceBombBalls(_bomb_ball_cells);
    // A blocking bonus still gets its bomb balls placed, but nothing refills or falls until it
    // ends.
    if (IsBonusBlocking())
        return;
    _chips.FillGenerators();
    // Each further fall starts another step of one cell's fall time; when nothing falls the field
    // is stable and matches are checked.
    if (_chips.Fall())
        _step_delay = GetChipsSettings().ball_fall_time_per_cell;
    else
        _stable = true;
}

bool CGameField::ShouldProcessMatches(const PendingSwap& resolved) const
{
    // Matches are checked after a resolved swap, on a stable field whose generators are idle, or
    // when the no-moves wait has expired and no swap is pending.
    return !resolved.IsEmpty() || (_stable && !_chips.IsGeneratorBusy()) ||
           (_no_moves_timer.IsExpired() && _swaps[0].IsEmpty());
}

void CGameField::RunMatchStep(const PendingSwap& resolved)
{
    const bool matched = ProcessMatches(resolved);
    if (matched) {
        PlayCascadeSound();
        // The cascade count rises once per settled step that matches, not once per match call.
        if (_stable || _cascade == 0)
            ++_cascade;
    }
    if (_statistics.AllPuzzlesBroken())
        SetPendingResult(PENDING_PUZZLES_BROKEN);
    _stable = false;
    // While chips still fall or a match just happened, the cascade and no-moves checks wait for a
    // later step.
    if (_step_delay != 0.0f || matched)
        return;
    if (!_chips.IsGeneratorBusy()) {
        _statistics.max_fall_len = std::max(_statistics.max_fall_len, _cascade);
        _cascade = 0;
    }
    // Left running when it already runs: the wait counts from the first step without a move.
    if (_chips.GetMovesCount() == 0 &&
        _no_moves_timer.GetState() == ovra::core::timer<scene_clock>::stopped)
        _no_moves_timer.Start(GetGameFieldSettings().no_moves_delay_ms);
}

void CGameField::PublishResultWhenIdle(float frame_time)
{
    const bool idle = IsIdle();
    // Appearance flags and the user event notice are sent on every idle frame, not only once.
    if (idle) {
        if (_chips.GetPuzzleBallCount() > 0)
            _statistics.puzzle_ball_appeared = true;
        if (_chips.GetBombBallCount() > 0)
            _statistics.bomb_ball_appeared = true;
        if (CUserEventDepot* events = user_event_depot_holder.Get())
            events->OnChipsAppeared(_statistics);
    }
    if (_pending == PENDING_NONE) {
        _result_wait = 0.0f;
        return;
    }
    // A busy field delays the result for up to 30 s, about 1800 frames at 60 fps. After that,
    // effects and transient objects are dropped and the result is posted anyway.
    if (!idle) {
        _result_wait += frame_time;
        if (_result_wait < kMaxResultWait)
            return;
        OVRA_REPORT(ovra::core::report_warning,
                    "GameField: the field did not settle; the level's result is posted anyway");
        ClearFieldEffects();
        _transient_objects.clear();
    }
    // Only PENDING_TIME_OUT maps to a time-out; scene and puzzle reasons both complete the level.
    _result = _pending == PENDING_TIME_OUT ? FIELD_RESULT_TIME_OUT : FIELD_RESULT_COMPLETE;
    _finished = true;
    _pending = PENDING_NONE;
    _result_wait = 0.0f;
}

// ---- The result protocol ----

bool CGameField::IsIdle() const
{
    const bool chips_in_flight = _scene && !_scene->GetFlyingChips().IsEmpty();
    // A stable field still owes a match check, so it does not count as idle.
    return _step_delay == 0.0f && !_changed && !_stable && _explosion_sprites.empty() &&
           _explosion_emitters.empty() && _swaps[0].IsEmpty() && _transient_objects.empty() &&
           !IsBonusRunning() && !_chips.IsGeneratorBusy() && !_chips.HasDyingChip() &&
           !_chips.HasRunningCellTimer() && !_chips.HasStoppedChip() && !chips_in_flight;
}

void CGameField::SetPendingResult(int code)
{
    // Input and the hint go off here, and a later call overwrites the stored reason.
    _tiles.StopWave();
    ResetSelection(false);
    if (IsBonusSelected())
        UnselectBonus(false);
    _pending = code;
}

void CGameField::ContinuePlay()
{
    // Both flags are cleared before EnableInput, which refuses while finished or pending.
    _pending = PENDING_NONE;
    _finished = false;
    _tiles.RestartWavePeriod();
    EnableInput();
}

void CGameField::EnableInput()
{
    if (_finished || _pending != PENDING_NONE)
        return;
    // The pointer position is recorded only when input turns from off to on.
    if (!_input_on && ovra::kernel::mouse.IsValid()) {
        _pointer_at_input = ovra::core::ipoint{ovra::kernel::mouse->GetX(), ovra::kernel::mouse->GetY()};
        _mouse_over_marker.Hide();
    }
    _input_on = true;
    _hint_on = true;
}

void CGameField::ResetSelection(bool keep_hint)
{
    // The selected chip's look is restored only when a resting chip is in that cell.
    if (const int selected = _selection_marker.GetCell();
        selected != -1 && _chips.HasRestingChip(static_cast<unsigned>(selected)))
        _chips.SetChipState(static_cast<unsigned>(selected), FOS_DEFAULT, false);
    _selection_marker.Hide();
    _input_on = false;
    _pressed = false;
    if (keep_hint) {
        _hint_on = true;
    } else {
        _move_hint.Hide();
        _hint_on = false;
    }
}

void CGameField::ShowWidget(ovra::AWidget& widget)
{
    if (widget.IsHiding())
        widget.FinishHiding();
    widget.Show();
}

void CGameField::HideWidget(ovra::AWidget& widget)
{
    if (widget.IsShowing())
        widget.FinishShowing();
    widget.Hide();
}

// ---- Arrow hints ----

std::pair<ovra::core::point, ovra::core::point> CGameField::GetPuzzleCellRect(int count) const
{
    return _tiles.GetPuzzleCellRect(count);
}

std::pair<ovra::core::point, ovra::core::point> CGameField::GetHintMoveRect() const
{
    return _move_hint.GetRect();
}

void CGameField::MarkHintedMove()
{
    const auto [first, second] = _move_hint.GetHintedPair();
    // A negative cell means the hint shows no move, and nothing is framed.
    if (first < 0 || second < 0)
        return;
    _hinted_move_marker.Show(first);
    _hinted_move_marker.SetExtraCells({second});
}

std::pair<int, int> CGameField::GetMarkedMove() const
{
    if (!_hinted_move_marker.IsShown())
        return {-1, -1};
    const std::vector<int>& extra = _hinted_move_marker.GetExtraCells();
    // The second framed cell is the marker's first extra cell, or -1 when it has none.
    return {_hinted_move_marker.GetCell(), extra.empty() ? -1 : extra.front()};
}

CChipsField::CellAxis CGameField::GetFirstFrozenCellRect() const
{
    return _chips.GetFirstFrozenCellRect();
}

CChipsField::CellAxis CGameField::GetFirstLockedCellRect(unsigned lock_level) const
{
    return _chips.GetFirstLockedCellRect(lock_level);
}

CChipsField::CellAxis CGameField::GetNearestChipRect(int type) const
{
    return _chips.GetNearestChipRect(type);
}

// Hints during play: the queue of hints the user events left for the scene, shown one at a time
// once due, with arrows at their targets; and the completed level, which is booked, drops the
// waiting tutorials, shows the waiting hints and then hands over to the mode.

#include "Scenes/Game/game_scene.h"

#include "Scenes/Common/common_dialogs.h"
#include "Scenes/Common/timer_durations.h"
#include "Scenes/Game/Depots/game_data_chips.h"
#include "Scenes/Game/GameField/game_field.h"
#include "Scenes/Game/bonus_game_panel.h"
#include "Scenes/Game/time_game_panel.h"
#include "Scenes/UserEvents/user_event_depot.h"
#include "User/user.h"
#include "depot_providers.h"
#include "screen_fader.h"

#include "gui/widget/gui_dialog_ex.h"

#include <algorithm>

namespace {

const UserEventHintData& QueuedHint(int slot)
{
    const CUserEventDepot* events = user_event_depot_holder.Get();
    return events ? events->GetHint(static_cast<unsigned>(slot)) : CUserEventDepot::EmptyHint();
}

void ClearHintSlot(int slot)
{
    if (CUserEventDepot* events = user_event_depot_holder.Get())
        events->ClearHint(static_cast<unsigned>(slot));
}

// The field's targets answer zeros when there is none.
std::optional<ovra::core::rect> FieldTarget(const CChipsField::CellAxis& axis)
{
    if (axis.first == ovra::core::point() && axis.second == ovra::core::point())
        return std::nullopt;
    return ovra::core::rect(axis.first.x, axis.first.y, axis.second.x, axis.second.y);
}

// A cell's, a hinted move's or a bonus slot's axis, its top point lifted by the arrow's length: a
// bottom arrow reaches that far down past its point, and so ends at the top edge of the balls or
// the slot it explains instead of over them (where the balloon would take the slot's click).
std::optional<ovra::core::rect> AxisTarget(const CChipsField::CellAxis& axis, float arrow_length)
{
    std::optional<ovra::core::rect> cell = FieldTarget(axis);
    if (cell)
        cell->top -= arrow_length;
    return cell;
}

// A ready bonus's hint says that the bonus waits charged in its slot; once the player has picked
// it up or used it (as they may while a hint before it shows), that is no longer so.
bool IsBonusHintPast(const UserEventHintData& hint, int selected_bonus)
{
    const UserEventCondition* condition = hint.condition;
    if (!condition || condition->type != IF_GAME_BONUS_READY)
        return false;
    const int bonus = condition->id - COUNTER_FIRST_BONUS;
    const CUser* user = user_holder.Get();
    return selected_bonus == bonus || (user && !user->IsBonusCharged(bonus));
}

// A tutorial about what the field holds from the level's start (its tiles, balls, locks and
// glass), rather than about something that just happened in play.
bool IsAboutTheStartingField(const UserEventHintData& hint)
{
    if (hint.kind != UserEventHintData::TUTORIAL || !hint.condition)
        return false;
    switch (hint.condition->type) {
    case IF_GAME_PUZZLE_TILE_APPEAR:
    case IF_GAME_DOUBLE_PUZZLE_TILE_APPEAR:
    case IF_GAME_BALL_APPEAR:
    case IF_GAME_LOCK_APPEAR:
    case IF_GAME_DOUBLE_LOCK_APPEAR:
    case IF_GAME_FREEZE_APPEAR:
        return true;
    default:
        return false;
    }
}

} // namespace

// The tutorials about the starting field come two at most before the player's first line; the
// rest one for each line the player made since the last tutorial, once the field is quiet, as
// what they explain comes into play: never in a pile.
bool CGameScene::MayShowTutorial() const
{
    const unsigned lines = _field->GetStatistics().n_matches;
    if (lines == _lines_at_tutorial)
        return _level_tutorials < 2 && lines == 0;
    return _field->IsIdle();
}

// The hint to show next goes to the front of the list: what just happened in play before what
// the field held from the start, which waits its turn; false when none may show.
bool CGameScene::BringDueHintForward()
{
    std::vector<int>& hints = _levels._hints_to_show;
    auto due = std::find_if(hints.begin(), hints.end(),
                            [](int slot) { return !IsAboutTheStartingField(QueuedHint(slot)); });
    if (due == hints.end() && MayShowTutorial())
        due = hints.begin();
    if (due == hints.end())
        return false;
    std::rotate(hints.begin(), due, due + 1);
    return true;
}

bool CGameScene::IsHintDue()
{
    if (!_hint_armed && BringDueHintForward()) {
        const UserEventHintData& hint = QueuedHint(_levels._hints_to_show.front());
        if (hint.delay > 0.0f)
            _hint_timer.Start(MillisecondsCut(hint.delay));
        else
            _hint_timer.Stop();
        _hint_armed = true;
    }
    if (!_hint_armed)
        return false;
    // A hint without delay shows at once; a delayed one waits for a quiet field.
    const bool due = _hint_timer.GetState() == _hint_timer.stopped ||
                     (_hint_timer.IsExpired() && _field->IsIdle());
    if (due)
        _hint_armed = false;
    return due;
}

std::optional<ovra::core::rect> CGameScene::GetHintTargetRect(const UserEventHintData& hint) const
{
    const UserEventCondition* condition = hint.condition;
    if (!condition)
        return ovra::core::rect();
    const CChipsDepot* chips = chips_depot_holder.Get();
    const float arrow = _common_dialogs ? _common_dialogs->GetHintArrowLength() : 0.0f;
    switch (condition->type) {
    case IF_GAME_SHOW_MOVE_HINT:
        return AxisTarget(_field->GetHintMoveRect(), arrow);
    case IF_GAME_PUZZLE_TILE_APPEAR:
        return AxisTarget(_field->GetPuzzleCellRect(1), arrow);
    case IF_GAME_DOUBLE_PUZZLE_TILE_APPEAR:
        return AxisTarget(_field->GetPuzzleCellRect(2), arrow);
    case IF_GAME_BALL_APPEAR:
        return AxisTarget(_field->GetNearestChipRect(condition->id), arrow);
    case IF_GAME_PUZZLE_BALL_APPEAR:
        return chips ? AxisTarget(_field->GetNearestChipRect(chips->_puzzle_ball.type), arrow)
                     : std::nullopt;
    case IF_GAME_MULTI_BALL_APPEAR:
        return chips ? AxisTarget(_field->GetNearestChipRect(chips->_multi_ball.type), arrow)
                     : std::nullopt;
    case IF_GAME_BOMB_BALL_APPEAR:
        return chips ? AxisTarget(_field->GetNearestChipRect(chips->_bomb_ball.type), arrow)
                     : std::nullopt;
    case IF_GAME_LOCK_APPEAR:
        return AxisTarget(_field->GetFirstLockedCellRect(1), arrow);
    case IF_GAME_DOUBLE_LOCK_APPEAR:
        return AxisTarget(_field->GetFirstLockedCellRect(2), arrow);
    case IF_GAME_FREEZE_APPEAR:
        return AxisTarget(_field->GetFirstFrozenCellRect(), arrow);
    case IF_GAME_TIME_FALL_BELOW:
        return _time_panel->GetTimeLeftHintPoint();
    case IF_GAME_BONUS_READY:
        return AxisTarget(_bonus_panel->GetBonusButtonAxis(condition->id - COUNTER_FIRST_BONUS),
                          arrow);
    default:
        return ovra::core::rect();
    }
}

void CGameScene::DropFrontHint()
{
    if (_levels._hints_to_show.empty())
        return;
    ClearHintSlot(_levels._hints_to_show.front());
    _levels._hints_to_show.erase(_levels._hints_to_show.begin());
}

void CGameScene::RearmFrontHint()
{
    if (CUserEventDepot* events = user_event_depot_holder.Get();
        events && !_levels._hints_to_show.empty())
        events->RearmHintEvent(static_cast<unsigned>(_levels._hints_to_show.front()));
}

void CGameScene::AfterHint()
{
    _runner.Finish();
    if (_level_complete)
        _runner.SetStep(&CGameScene::StepLevelComplete);
    else
        _runner.SetState(GAME_STATE_PLAYING);
}

void CGameScene::StepShowHint()
{
    if (_runner.GetSubStep() == 1) {
        if (_hint_dialog && _hint_dialog->GetShowState() == ovra::WIDGET_SHOWING)
            return;
        // The bonus picked up while its hint was opening, before it could be read: the hint
        // closes, as under the open hint (SelectBonus), and comes the next time.
        const bool past = !_levels._hints_to_show.empty() &&
                          IsBonusHintPast(QueuedHint(_levels._hints_to_show.front()),
                                          _field->GetSelectedBonus());
        if (past)
            RearmFrontHint();
        DropFrontHint();
        _runner.Finish();
        _runner.SetState(GAME_STATE_HINT);
        if (past)
            _runner.SetStep(&CGameScene::StepHintClosed);
        return;
    }
    if (_levels._hints_to_show.empty()) {
        AfterHint();
        return;
    }
    const UserEventHintData& hint = QueuedHint(_levels._hints_to_show.front());
    if (IsBonusHintPast(hint, _field->GetSelectedBonus())) {
        // Left out this time, it comes the next time the bonus is ready.
        RearmFrontHint();
        DropFrontHint();
        AfterHint();
        return;
    }
    const bool arrow = hint.hint_kind == HINT_ARROW;
    const std::optional<ovra::core::rect> target =
        hint.kind == UserEventHintData::EMPTY ? std::nullopt : GetHintTargetRect(hint);
    if ((hint.kind == UserEventHintData::EMPTY || (arrow && !target)) || !_common_dialogs)
        _hint_dialog.reset();
    else
        _hint_dialog = _common_dialogs->ShowHint(
            hint.hint_kind, hint.page,
            ovra::core::rect(target->left + hint.offset.x, target->top + hint.offset.y,
                             target->left + hint.offset.x, target->bottom + hint.offset.y));
    if (!_hint_dialog) {
        DropFrontHint();
        AfterHint();
        return;
    }
    _hint_dialog->Show();
    if (hint.kind == UserEventHintData::TUTORIAL) {
        ++_level_tutorials;
        _lines_at_tutorial = _field->GetStatistics().n_matches;
    }
    if (!arrow)
        _dim_fader->FadeTo(dim_alpha);
    _field->UnselectBonus(false);
    const bool move_hint = hint.condition && hint.condition->type == IF_GAME_SHOW_MOVE_HINT;
    if (move_hint) {
        _field->GetMoveHint().SetLooped(true);
        // The hint asks for a move: its two cells stay framed until the player makes one.
        _field->MarkHintedMove();
    }
    _field->ResetSelection(move_hint);
    _runner.SetSubStep(1);
}

void CGameScene::StepHintClosed()
{
    if (_runner.GetSubStep() == 0) {
        _field->GetMoveHint().SetLooped(false);
        if (_hint_dialog)
            _hint_dialog->Hide();
        _dim_fader->FadeTo(0);
        // A hint on its way out no longer holds the field: the click the player makes on a
        // ball while the balloon fades is a move, not lost.
        _field->EnableInput();
        _runner.SetSubStep(1);
        return;
    }
    if (_dim_fader->IsFading() ||
        (_hint_dialog && _hint_dialog->GetShowState() == ovra::WIDGET_HIDING))
        return;
    _hint_dialog.reset();
    AfterHint();
}

CGameScene::Step CGameScene::ModeLevelCompleteStep() const
{
    switch (_levels._cur_level ? _levels._cur_level->mode : GAME_MODE_NONE) {
    case GAME_MODE_ADVENTURE:
        return &CGameScene::StepAdventureLevelComplete;
    case GAME_MODE_TOURNEY:
        return &CGameScene::StepTourneyLevelComplete;
    case GAME_MODE_BLITZ:
        return &CGameScene::StepBlitzLevelComplete;
    case GAME_MODE_EXTRAS:
        return &CGameScene::StepExtrasLevelComplete;
    default:
        return nullptr;
    }
}

void CGameScene::StepLevelComplete()
{
    // The player books a level once: later calls for the same level find it booked.
    if (_levels._cur_level) {
        user_holder.Get()->ApplyLevelResults(_field->GetStatistics(), _levels._cur_level->mode,
                                             _levels._cur_level->difficulty);
        SaveProgress();
    }
    _hint_timer.Stop();
    _hint_armed = false;

    std::vector<int>& hints = _levels._hints_to_show;
    while (!hints.empty()) {
        const unsigned kind = QueuedHint(hints.front()).kind;
        if (kind != UserEventHintData::TUTORIAL && kind != UserEventHintData::EMPTY) {
            _runner.Finish();
            _runner.SetStep(&CGameScene::StepShowHint);
            return;
        }
        if (kind == UserEventHintData::TUTORIAL)
            RearmFrontHint();
        DropFrontHint();
    }
    _level_complete = false;
    _runner.Finish();
    if (const Step next = ModeLevelCompleteStep())
        _runner.SetStep(next);
}

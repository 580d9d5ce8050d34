// The game scene's frame: the clock while play is live, the results that the field, the panels
// and the open dialog left, the steps they start, and the mouse, the keyboard and the debug keys.

#include "Scenes/Game/game_scene.h"

#include "Scenes/Common/cheat_notification.h"
#include "Scenes/Common/common_dialogs.h"
#include "Scenes/Common/game_top_panel.h"
#include "Scenes/Common/help_dialog.h"
#include "Scenes/Common/hint_dialog.h"
#include "Scenes/Common/pause_dialog.h"
#include "Scenes/Game/Depots/game_data_level.h"
#include "Scenes/Game/GameField/game_field.h"
#include "Scenes/Game/bonus_game_panel.h"
#include "Scenes/Game/time_game_panel.h"
#include "Scenes/Trophies/trophy_room_dialog.h"
#include "Scenes/UserEvents/hint_notification.h"
#include "Scenes/UserEvents/user_event_depot.h"
#include "User/user.h"
#include "depot_providers.h"
#include "flying_chips_widget.h"

#include "core/accessors.h"
#include "gui/widget/gui_dialog_ex.h"
#include "kernel/input.h"
#include "kernel/log.h"

#include <utility>

namespace {

// Amount that Page Down takes off and Page Up adds to the level clock in ApplyDebugKeys.
constexpr float debug_time_step = 20.0f;
// Level skip that F9 sets while Shift is held.
constexpr int shift_level_skip = 10;
// Level skip that F9 sets while Alt (and not Shift) is held.
constexpr int alt_level_skip = 25;

// True only while the widget is animating in or out; ProcessMouse ignores the mouse for the whole
// of the field's transition.
bool IsInTransition(const ovra::AWidget& widget)
{
    const int state = widget.GetShowState();
    return state == ovra::WIDGET_SHOWING || state == ovra::WIDGET_HIDING;
}

} // namespace

// The clock runs only when all four hold, so it stands still while the field is hidden with Ctrl
// or still coming in, while a bonus plays out, and once a result is pending (F9 in ApplyDebugKeys
// relies on this).
bool CGameScene::IsClockLive() const
{
    return _runner.GetState() == GAME_STATE_PLAYING &&
           _field->GetShowState() == ovra::WIDGET_SHOWN && !_field->HasRunningBonus() &&
           _field->GetPendingResult() == PENDING_NONE;
}

// Runs before the children, so the clock and the published time are current when the field and
// panels update this frame. Returns true.
bool CGameScene::Update(float dt)
{
    // When the clock is stopped in adventure mode, the top panel's danger effect is stopped so it
    // does not go on while no time passes.
    if (IsClockLive() && _levels._cur_level) {
        _levels._cur_level->play_timer.Update(dt);
        UpdateLevelTime();
    } else if (_levels._cur_level && _levels._cur_level->mode == GAME_MODE_ADVENTURE &&
               _common_dialogs && _common_dialogs->GetGameTopPanel()) {
        _common_dialogs->GetGameTopPanel()->StopDanger();
    }
    return true;
}

// Runs after the children, so it reads the results the field, panels and dialogs left this frame.
// Each state reads only its own dialog, and any step set here is started by _runner.Run in the
// same frame. Returns false once the scene is no longer active.
bool CGameScene::UpdateAfterChildren(float dt)
{
    _sound_theme.Update();
    const int state = _runner.GetState();
    switch (state) {
    case GAME_STATE_PLAYING:
        // std::exchange reads and clears the flag in one go, so an Escape remembered from the
        // level's entrance opens pause once; that frame reads no field or panel results.
        if (std::exchange(_pause_when_in, false))
            _runner.SetStep(&CGameScene::StepOpenPause);
        else
            RunPlayingState(dt);
        break;
    case GAME_STATE_PAUSE:
        ReadPauseResult();
        break;
    case GAME_STATE_TROPHY_ROOM:
        ReadTrophyRoomResult();
        break;
    case GAME_STATE_HELP:
        ReadHelpResult();
        break;
    case GAME_STATE_HINT:
        ReadHintResult();
        break;
    case GAME_STATE_SAVE_NOTICE:
        ReadSaveNoticeResult();
        break;
    case GAME_STATE_FIELD_HIDDEN:
        // The field stays hidden while Ctrl is held; releasing it brings the field and the flying
        // chips back and resumes play.
        if (!ovra::kernel::keyboard->IsDown(ovra::KEY_CTRL)) {
            _field->StartAppear();
            _flying_chips->Show();
            _runner.SetState(GAME_STATE_PLAYING);
        }
        break;
    default:
        break;
    }
    // Glare starts only if play was the state both before and after the dispatch, so not on a
    // frame where a result moved the scene to another state.
    if (state == GAME_STATE_PLAYING && _runner.GetState() == GAME_STATE_PLAYING &&
        _common_dialogs && _common_dialogs->GetGameTopPanel())
        _common_dialogs->GetGameTopPanel()->StartTrophyGlare();
    // Called after the reads so a step set this frame runs at once.
    _runner.Run();
    return GetSceneState() == ovra::SCENE_ACTIVE;
}

void CGameScene::RunPlayingState(float dt)
{
    // Pressing Ctrl hides the field only when it is fully shown and nothing is pending;
    // GAME_STATE_FIELD_HIDDEN then waits for the key's release.
    if (ovra::kernel::keyboard->IsPressed(ovra::KEY_CTRL) &&
        _field->GetShowState() == ovra::WIDGET_SHOWN &&
        _field->GetPendingResult() == PENDING_NONE) {
        _field->StartDisappear();
        _flying_chips->Hide();
        _runner.SetState(GAME_STATE_FIELD_HIDDEN);
        return;
    }
    // A due hint wins the frame: the field's result is not read or cleared here, so it is still
    // there for the next frame.
    if (IsHintDue()) {
        _runner.SetStep(&CGameScene::StepShowHint);
        return;
    }
    // A second result in the same frame finds a step running and is dropped.
    ReadFieldResult();
    ReadTopPanelResult();
    ReadTimePanelResult();
    SaveAndTellWhilePlaying(dt);
}

// The result is cleared on every read, so a completion or time-out that arrives while a step runs
// is lost rather than kept for later. Completion sets _level_complete so that hint steps in
// between return to StepLevelComplete.
void CGameScene::ReadFieldResult()
{
    const int result = _field->GetResult();
    _field->ClearResult();
    if (result == FIELD_RESULT_COMPLETE) {
        if (_runner.IsRunning())
            return;
        LogLevelEnd("complete");
        _level_complete = true;
        _runner.SetStep(&CGameScene::StepLevelComplete);
    } else if (result == FIELD_RESULT_TIME_OUT) {
        if (_runner.IsRunning())
            return;
        LogLevelEnd("lost, the time ran out");
        // Adventure decides its time-out itself; other modes take their mode's step, and nothing
        // starts when that step is null.
        if (_levels._cur_level && _levels._cur_level->mode == GAME_MODE_ADVENTURE)
            DecideAdventureTimeOut();
        else if (const Step step = ModeTimeOutStep())
            _runner.SetStep(step);
    }
}

// Writes nothing and returns false without a current level or a user; the number logged is the
// user's level for the record's mode and difficulty.
bool CGameScene::WriteLevelLine(const char* how) const
{
    const PlayingLevelData* record = _levels._cur_level;
    const CUser* user = user_holder.Get();
    if (!record || !user)
        return false;
    ovra::kernel::log->Info("Game scene: %s level %u %s.", GameModeName(record->mode),
                            user->GetLevel(record->mode, record->difficulty), how);
    return true;
}

// Any level still open in the log is closed first, so every start line is followed by one end
// line; the flag is set only when the start line was written.
void CGameScene::LogLevelStart(const char* how)
{
    LogLevelEnd("given up for a new start");
    _level_open_in_log = WriteLevelLine(how);
}

// The flag is cleared before writing, so a level gets at most one end line however many endings
// are reported.
void CGameScene::LogLevelEnd(const char* how)
{
    if (!_level_open_in_log)
        return;
    _level_open_in_log = false;
    WriteLevelLine(how);
}

// The panel is null when there are no common dialogs; its menu button opens pause as Escape does.
void CGameScene::ReadTopPanelResult()
{
    CGameTopPanel* panel = _common_dialogs ? _common_dialogs->GetGameTopPanel().get() : nullptr;
    switch (TakeResult(panel)) {
    case CGameTopPanel::RESULT_MENU:
        _runner.SetStep(&CGameScene::StepOpenPause);
        break;
    case CGameTopPanel::RESULT_CITY:
        _runner.SetStep(&CGameScene::StepExitToCity);
        break;
    case CGameTopPanel::RESULT_TROPHY_ROOM:
        _runner.SetStep(&CGameScene::StepOpenTrophyRoom);
        break;
    default:
        break;
    }
}

// The time panel's help button opens help straight from play; the return path is chosen by
// _help_from_pause in ReadHelpResult.
void CGameScene::ReadTimePanelResult()
{
    switch (TakeResult(_time_panel.get())) {
    case CTimeGamePanel::RESULT_MENU:
        _runner.SetStep(&CGameScene::StepOpenPause);
        break;
    case CTimeGamePanel::RESULT_HELP:
        _runner.SetStep(&CGameScene::StepOpenHelpFromPlay);
        break;
    default:
        break;
    }
}

void CGameScene::ReadPauseResult()
{
    CPauseDialog* pause = _common_dialogs ? _common_dialogs->GetPauseDialog().get() : nullptr;
    switch (TakeResult(pause)) {
    case CPauseDialog::RESULT_MENU:
    case CPauseDialog::RESULT_BLITZ:
        _runner.SetStep(&CGameScene::StepExitToMenu);
        break;
    case CPauseDialog::RESULT_TOURNEY:
        if (_tourney.cancel)
            _runner.SetStep(&CGameScene::StepConfirmTourneyCancel);
        break;
    case CPauseDialog::RESULT_RESTART:
        _runner.SetStep(&CGameScene::StepRestartLevel);
        break;
    case CPauseDialog::RESULT_HELP:
        _runner.SetStep(&CGameScene::StepOpenHelp);
        break;
    case CPauseDialog::RESULT_BACK:
        _runner.SetStep(&CGameScene::StepResumeFromPause);
        break;
    default:
        break;
    }
}

// Back returns to the pause dialog when help was opened from there, otherwise closes help and
// resumes play.
void CGameScene::ReadHelpResult()
{
    CHelpDialog* help = _common_dialogs ? _common_dialogs->GetHelpDialog().get() : nullptr;
    if (TakeResult(help) == CHelpDialog::RESULT_BACK)
        _runner.SetStep(_help_from_pause ? &CGameScene::StepHelpBackToPause
                                         : &CGameScene::StepCloseHelp);
}

void CGameScene::ReadTrophyRoomResult()
{
    if (TakeResult(_common_dialogs ? _common_dialogs->GetTrophyRoomDialog().get() : nullptr) ==
        CTrophyRoomDialog::RESULT_BACK)
        _runner.SetStep(&CGameScene::StepCloseTrophyRoom);
}

// Skipping tutorials cancels them in the user event depot when it exists, then closes the hint as
// Done does.
void CGameScene::ReadHintResult()
{
    switch (TakeResult(_hint_dialog.get())) {
    case CHintDialog::RESULT_SKIP_TUTORIALS:
        if (CUserEventDepot* events = user_event_depot_holder.Get())
            events->CancelTutorials();
        _runner.SetStep(&CGameScene::StepHintClosed);
        break;
    case CHintDialog::RESULT_DONE:
        _runner.SetStep(&CGameScene::StepHintClosed);
        break;
    default:
        break;
    }
}

// While a settled move hint shows, a left click on either of its two marked cells re-enables the
// field and hands it the press, so the click becomes the hinted move as the hint closes. Returns
// true only when the click was taken.
bool CGameScene::TakeHintedMoveClick()
{
    const ovra::IMouse& mouse = *ovra::kernel::mouse.get();
    const CLevelDepot* level = level_depot_holder.Get();
    if (_runner.GetState() != GAME_STATE_HINT || _runner.IsRunning() || !_hint_dialog || !level ||
        !mouse.IsPressed(ovra::MOUSE_LEFT))
        return false;
    const int cell =
        level->GetCellAt(static_cast<float>(mouse.GetX()), static_cast<float>(mouse.GetY()));
    const auto [first, second] = _field->GetMarkedMove();
    // A negative cell, outside the field, is treated like a click elsewhere and falls through.
    if (cell < 0 || (cell != first && cell != second))
        return false;
    _field->EnableInput();
    _field->OnLeftDown();
    _runner.SetStep(&CGameScene::StepHintClosed);
    return true;
}

// With a bonus selected, a right click, or a left click on a cell where the bonus cannot apply,
// drops the selection and the bonus panel's focus and eats the click; any other click goes to the
// field directly. Without a selected bonus the scene's default handling runs.
bool CGameScene::ProcessMouse(float dt)
{
    if (IsInTransition(*_field))
        return true;
    if (TakeHintedMoveClick())
        return true;
    if (_field->GetSelectedBonus() == -1)
        return AScene::ProcessMouse(dt);
    const ovra::IMouse& mouse = *ovra::kernel::mouse.get();
    bool cancel = mouse.IsPressed(ovra::MOUSE_RIGHT);
    if (!cancel && mouse.IsPressed(ovra::MOUSE_LEFT)) {
        const CLevelDepot* level = level_depot_holder.Get();
        // Without a level depot the cell is -1, which CanApplySelectedBonus decides on.
        const int cell = level ? level->GetCellAt(static_cast<float>(mouse.GetX()),
                                                  static_cast<float>(mouse.GetY()))
                               : -1;
        cancel = !_field->CanApplySelectedBonus(cell);
    }
    if (cancel) {
        _field->UnselectBonus(true);
        _bonus_panel->KillFocus();
        return true;
    }
    return _field->ProcessMouse(dt);
}

// The scene hears Escape whichever of its children has the keyboard. Pressed while the level
// comes in, it pauses as soon as play begins.
bool CGameScene::ProcessKeyboard()
{
    // Escape in play opens pause at once. During the level's start step, or while the field comes
    // in under a running step, it only sets _pause_when_in, which UpdateAfterChildren reads once
    // play begins.
    if (IsActive() && ovra::kernel::keyboard->IsPressed(ovra::KEY_ESCAPE)) {
        if (_runner.GetState() == GAME_STATE_PLAYING)
            _runner.SetStep(&CGameScene::StepOpenPause);
        else if (_runner.IsCurrentStep(&CGameScene::StepStartLevel) ||
                 (_runner.IsRunning() && _field->GetShowState() == ovra::WIDGET_SHOWING))
            _pause_when_in = true;
    }
    return AScene::ProcessKeyboard();
}

// Debug keys apply only to an active scene in play. A queued hint goes to the back of the hint
// list when HintSlotFor maps it to a slot for this scene; other kinds are ignored.
void CGameScene::OnNotify(int kind, const ovra::core::variant& a, const ovra::core::variant& b)
{
    if (kind == cheat_keys_notification) {
        if (GetSceneState() == ovra::SCENE_ACTIVE && _runner.GetState() == GAME_STATE_PLAYING)
            ApplyDebugKeys();
        return;
    }
    if (kind != hint_queued_notification)
        return;
    if (const std::optional<int> slot = HintSlotFor(GetId(), a, b))
        _levels._hints_to_show.push_back(*slot);
}

void CGameScene::ApplyDebugKeys()
{
    if (!_levels._cur_level)
        return;
    const ovra::IKeyboard& keyboard = *ovra::kernel::keyboard.get();
    CPlayTimer& clock = _levels._cur_level->play_timer;
    CUser& user = *user_holder.Get();
    if (keyboard.IsPressed(ovra::KEY_PAGE_DOWN))
        clock.AddTime(-debug_time_step);
    if (keyboard.IsPressed(ovra::KEY_PAGE_UP))
        clock.AddTime(debug_time_step);
    // F8 zeroes the adventure lives by subtracting their current count and drains the clock by
    // exactly its time left.
    if (keyboard.IsPressed(ovra::KEY_F8)) {
        if (_levels._cur_level->mode == GAME_MODE_ADVENTURE)
            user.AddCounter(COUNTER_LIVES, -user.GetCounter(COUNTER_LIVES));
        clock.AddTime(-clock._time_left);
    }
    // F9 marks a pending result only when none is set, which also stops the clock; Shift is
    // checked before Alt, and with neither the skip is left as it was.
    if (keyboard.IsPressed(ovra::KEY_F9)) {
        if (_field->GetPendingResult() == PENDING_NONE)
            _field->SetPendingResult(PENDING_BY_SCENE);
        if (keyboard.IsDown(ovra::KEY_SHIFT))
            user._level_skip = shift_level_skip;
        else if (keyboard.IsDown(ovra::KEY_ALT))
            user._level_skip = alt_level_skip;
    }
}

// The steps every mode shares: the start of a level, the pause, the help, the trophy room and
// the ways out to the menu and the city. Each waits for the transitions it starts, one frame at
// a time.

#include "Scenes/Game/game_scene.h"

#include "Scenes/Common/common_dialogs.h"
#include "Scenes/Common/game_top_panel.h"
#include "Scenes/Common/help_dialog.h"
#include "Scenes/Common/pause_dialog.h"
#include "Scenes/Common/timer_durations.h"
#include "Scenes/Common/widget_visibility.h"
#include "Scenes/Game/GameField/game_field.h"
#include "Scenes/Game/bonus_game_panel.h"
#include "Scenes/Game/time_game_panel.h"
#include "Scenes/Trophies/trophy_room_dialog.h"
#include "User/user.h"
#include "depot_providers.h"
#include "flying_chips_widget.h"
#include "screen_fader.h"

#include "gui/widget/gui_dialog_ex.h"

#include <array>

void CGameScene::ShowPanels()
{
    // Any of the three panels may be null and is skipped.
    for (ovra::AWidget* panel : std::array<ovra::AWidget*, 3>{
             _mode_top_panel.get(), _time_panel.get(), _bonus_panel.get()})
        if (panel)
            CGameField::ShowWidget(*panel);
}

void CGameScene::HidePanels()
{
    for (ovra::AWidget* panel : std::array<ovra::AWidget*, 3>{
             _mode_top_panel.get(), _time_panel.get(), _bonus_panel.get()})
        if (panel)
            CGameField::HideWidget(*panel);
}

// Unlike HidePanels, this hides at once with no transition, and only panels still visible.
void CGameScene::HidePanelsNow()
{
    for (ovra::AWidget* panel : std::array<ovra::AWidget*, 3>{
             _mode_top_panel.get(), _time_panel.get(), _bonus_panel.get()})
        if (panel && panel->IsVisible())
            panel->HideNow();
}

// The field is counted here but not in ArePanelsHiding.
bool CGameScene::ArePanelsOrFieldShowing() const
{
    return StillShowing(_field.get()) || StillShowing(_mode_top_panel.get()) ||
           StillShowing(_time_panel.get()) || StillShowing(_bonus_panel.get());
}

bool CGameScene::ArePanelsHiding() const
{
    return StillHiding(_mode_top_panel.get()) || StillHiding(_time_panel.get()) ||
           StillHiding(_bonus_panel.get());
}

// Null when the common dialogs are not set; callers then hand the dim fader to ResumeFromDialog
// instead.
ovra::AWidget* CGameScene::PauseDialog() const
{
    return _common_dialogs ? _common_dialogs->GetPauseDialog().get() : nullptr;
}

ovra::AWidget* CGameScene::HelpDialog() const
{
    return _common_dialogs ? _common_dialogs->GetHelpDialog().get() : nullptr;
}

ovra::AWidget* CGameScene::TrophyRoom() const
{
    return _common_dialogs ? _common_dialogs->GetTrophyRoomDialog().get() : nullptr;
}

// Flying chips are completed and field effects cleared, so nothing is left animating under a
// dialog or a leave.
void CGameScene::StopPlayEffects()
{
    _flying_chips->CompleteAll();
    _field->ClearEffects();
}

void CGameScene::RestartPanelsTimer() { _panels_timer.Start(MillisecondsCut(_panels_delay)); }

void CGameScene::LeaveScene(int result)
{
    _runner.Finish();
    FinishScene(result);
}

// From the black screen: the field opens, the panels follow after their delay, and play goes on
// once nothing is still opening. The sub-steps from first_sub_step on.
void CGameScene::ShowFieldAndPanelsAfterFade(int first_sub_step)
{
    // Sub-steps count from first_sub_step, so callers with earlier sub-steps of their own can
    // share the sequence; e.g. first_sub_step 2 runs sub-steps 2, 3 and 4.
    const int step = _runner.GetSubStep() - first_sub_step;
    if (step == 0) {
        if (_black_fader->IsFading())
            return;
        CGameField::ShowWidget(*_field);
        RestartPanelsTimer();
        _runner.SetSubStep(first_sub_step + 1);
    } else if (step == 1) {
        // The panels open when their delay expires, or sooner once the field is no longer in its
        // showing state.
        if (!_panels_timer.IsExpired() && _field->GetShowState() == ovra::WIDGET_SHOWING)
            return;
        ShowPanels();
        _runner.SetSubStep(first_sub_step + 2);
    } else {
        if (ArePanelsOrFieldShowing())
            return;
        _runner.Finish();
        _runner.SetState(GAME_STATE_PLAYING);
    }
}

void CGameScene::OpenDialogWhen(bool ready, ovra::AWidget* dialog, int state)
{
    // Sub-step 1 waits for ready, then opens the dialog once. Sub-step 2 waits for it to finish
    // showing before the state is set. A null dialog is not shown, but the state is still set.
    if (_runner.GetSubStep() == 1) {
        if (!ready)
            return;
        if (dialog)
            dialog->Show();
        _runner.SetSubStep(2);
    }
    if (StillShowing(dialog))
        return;
    _runner.Finish();
    _runner.SetState(state);
}

void CGameScene::StepStartLevel()
{
    if (_runner.GetSubStep() == 0) {
        // The scene starts from black; from sub-step 1 the field and panels open as the fade ends.
        _black_fader->FadeIn(black_alpha, 0);
        _runner.SetSubStep(1);
        return;
    }
    ShowFieldAndPanelsAfterFade(1);
}

void CGameScene::OpenDialogOverPausedPlay(ovra::AWidget* dialog, int state)
{
    // Sub-step 0 stops effects, closes the field and panels and starts the dim. Because ready is
    // passed as true, the dialog opens in the same frame rather than after the hiding.
    if (_runner.GetSubStep() == 0) {
        StopPlayEffects();
        CGameField::HideWidget(*_field);
        HidePanels();
        _dim_fader->FadeTo(dim_alpha);
        _runner.SetSubStep(1);
    }
    OpenDialogWhen(true, dialog, state);
}

void CGameScene::StepOpenPause() { OpenDialogOverPausedPlay(PauseDialog(), GAME_STATE_PAUSE); }

// The time panel's help button opens the help over the field, which closes back to play.
void CGameScene::StepOpenHelpFromPlay()
{
    // Records that the help came from play, not from the pause dialog.
    _help_from_pause = false;
    OpenDialogOverPausedPlay(HelpDialog(), GAME_STATE_HELP);
}

void CGameScene::ResumeFromDialog(ovra::AWidget& dialog)
{
    if (_runner.GetSubStep() == 0) {
        dialog.Hide();
        CGameField::ShowWidget(*_field);
        ShowPanels();
        _dim_fader->FadeTo(0);
        _runner.SetSubStep(1);
        return;
    }
    // Play resumes only once the dim, the dialog's hide and the field and panels' showing have all
    // ended.
    if (_dim_fader->IsFading() || StillHiding(&dialog) || ArePanelsOrFieldShowing())
        return;
    _runner.Finish();
    _runner.SetState(GAME_STATE_PLAYING);
}

void CGameScene::StepResumeFromPause()
{
    // With no pause dialog the dim fader is passed, so ResumeFromDialog still has a widget to hide
    // and wait on.
    ResumeFromDialog(PauseDialog() ? *PauseDialog() : *_dim_fader);
}

void CGameScene::SwapDialogs(ovra::AWidget* closing, ovra::AWidget* opening, int state)
{
    // Sub-step 0 starts hiding the closing dialog; from sub-step 1 the opening dialog waits until
    // that hide ends.
    if (_runner.GetSubStep() == 0) {
        if (closing)
            closing->Hide();
        _runner.SetSubStep(1);
        return;
    }
    OpenDialogWhen(!StillHiding(closing), opening, state);
}

void CGameScene::StepOpenHelp()
{
    _help_from_pause = true;
    SwapDialogs(PauseDialog(), HelpDialog(), GAME_STATE_HELP);
}

void CGameScene::StepCloseHelp()
{
    ResumeFromDialog(HelpDialog() ? *HelpDialog() : *_dim_fader);
}

// The help opened from the pause dialog closes back to it, where the player came from.
void CGameScene::StepHelpBackToPause()
{
    SwapDialogs(HelpDialog(), PauseDialog(), GAME_STATE_PAUSE);
}

void CGameScene::StepOpenTrophyRoom()
{
    // Unlike the pause, the trophy room opens over a full black fade and waits for the fade to end
    // before showing.
    if (_runner.GetSubStep() == 0) {
        StopPlayEffects();
        CGameField::HideWidget(*_field);
        HidePanels();
        _black_fader->FadeTo(black_alpha);
        _runner.SetSubStep(1);
        return;
    }
    OpenDialogWhen(!_black_fader->IsFading(), TrophyRoom(), GAME_STATE_TROPHY_ROOM);
}

void CGameScene::StepCloseTrophyRoom()
{
    ovra::AWidget* room = TrophyRoom();
    // Reverses the opening: the room hides, the black fades out, then the field and panels reopen
    // from sub-step 2.
    switch (_runner.GetSubStep()) {
    case 0:
        if (room)
            room->Hide();
        _runner.SetSubStep(1);
        return;
    case 1:
        if (StillHiding(room))
            return;
        _black_fader->FadeTo(0);
        _runner.SetSubStep(2);
        return;
    default:
        ShowFieldAndPanelsAfterFade(2);
        return;
    }
}

void CGameScene::StepExitToMenu()
{
    ovra::AWidget* pause = PauseDialog();
    if (_runner.GetSubStep() == 0) {
        if (pause)
            pause->Hide();
        _black_fader->FadeTo(black_alpha);
        _runner.SetSubStep(1);
        return;
    }
    // Progress is saved only once the screen is black and the pause dialog has gone, just before
    // leaving.
    if (_black_fader->IsFading() || StillHiding(pause))
        return;
    SaveProgress();
    LeaveScene(GAME_RESULT_MENU);
}

// Sub-step 0 of a step that leaves the level: the field and the panels close while the screen
// goes black. True once it is black.
bool CGameScene::FadeOutPlay()
{
    // False in sub-step 0 and while the fade runs. It is true on every later frame, so the caller
    // must leave or move on once it is.
    if (_runner.GetSubStep() == 0) {
        CGameField::HideWidget(*_field);
        HidePanels();
        _black_fader->FadeTo(black_alpha);
        _runner.SetSubStep(1);
        return false;
    }
    return !_black_fader->IsFading();
}

void CGameScene::StepExitToCity()
{
    if (!FadeOutPlay())
        return;
    StopPlayEffects();
    // The field and panels may still be mid-hide, so they are closed at once before the scene
    // ends.
    if (_field->IsVisible())
        _field->HideNow();
    HidePanelsNow();
    // The city plays the scene's music on.
    _music_on = false;
    LeaveScene(GAME_RESULT_CITY);
}


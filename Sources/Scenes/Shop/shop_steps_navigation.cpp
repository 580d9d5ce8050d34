// Entering the shop, and the ways between the shop, its pause, help and plan dialogs, the trophy
// room, the city scene and the menu. Each step waits for the transitions it starts, one frame at
// a time.

#include "Scenes/Shop/shop_scene.h"

#include "Scenes/City/common_city.h"
#include "Scenes/Common/common_dialogs.h"
#include "Scenes/Common/game_top_panel.h"
#include "Scenes/Common/help_dialog.h"
#include "Scenes/Common/pause_dialog.h"
#include "Scenes/Common/widget_visibility.h"
#include "Scenes/Shop/bottom_shop_panel.h"
#include "Scenes/Shop/epochs_depot.h"
#include "Scenes/Shop/plan_build_dialog.h"
#include "Scenes/Trophies/trophy_room_dialog.h"
#include "Scenes/UserEvents/user_event_depot.h"
#include "User/user.h"
#include "depot_providers.h"
#include "screen_fader.h"

namespace {

// Null-tolerant show: the top panel and the common dialogs may be absent, and a missing widget is
// skipped rather than dereferenced.
void ShowIfAny(ovra::AWidget* widget)
{
    if (widget)
        widget->Show();
}

void HideIfAny(ovra::AWidget* widget)
{
    if (widget)
        widget->Hide();
}

} // namespace

// Only starts the show transitions of both panels. Callers poll ArePanelsShowing on later frames
// until both have finished.
void CShopScene::ShowPanels()
{
    ShowIfAny(TopPanel());
    _bottom_panel->Show();
}

void CShopScene::HidePanels()
{
    HideIfAny(TopPanel());
    _bottom_panel->Hide();
}

// Hides both panels with no transition. It is used behind a black fader, or where no panel may be
// left over for the next screen.
void CShopScene::HidePanelsNow()
{
    if (CGameTopPanel* top = TopPanel())
        top->HideNow();
    _bottom_panel->HideNow();
}

// True while either panel is still in its show transition, so a step waits for the slower of the
// two.
bool CShopScene::ArePanelsShowing() const
{
    return StillShowing(TopPanel()) || StillShowing(_bottom_panel.get());
}

bool CShopScene::ArePanelsHiding() const
{
    return StillHiding(TopPanel()) || StillHiding(_bottom_panel.get());
}

// Closes the running step first, then hands the result to FinishScene.
void CShopScene::LeaveScene(int result)
{
    _runner.Finish();
    FinishScene(result);
}

void CShopScene::SetCityInfoEnabled(bool enabled) { _common_city->SetInfoEnabled(enabled); }

// The last sub-step of most transitions goes through here. While done is false nothing changes and
// the same step is polled again next frame. Once it is true, the step is closed and the scene
// enters the given state.
void CShopScene::FinishWhen(bool done, int state)
{
    if (!done)
        return;
    _runner.Finish();
    _runner.SetState(state);
}

// Two-phase close shared by the pause and plan dialogs. Sub-step 0 starts clearing the dim and
// hiding the dialog together. Later frames wait for both before going back to shopping.
// resume_glare restarts the bottom panel's glare timer, which StepOpenPause stops.
void CShopScene::CloseDimmedDialog(ovra::AWidget* dialog, bool resume_glare)
{
    if (_runner.GetSubStep() == 0) {
        _dim_fader->FadeTo(clear_alpha);
        HideIfAny(dialog);
        _runner.SetSubStep(1);
        return;
    }
    if (StillHiding(dialog) || _dim_fader->IsFading())
        return;
    if (resume_glare)
        _bottom_panel->SetGlareTimerActive(true);
    FinishWhen(true, SHOP_STATE_SHOPPING);
}

// True when the user owns every construction listed by the epochs depot. For example, with 3
// constructions and 2 bought the answer is false. A depot with no constructions, or a missing
// depot or user, counts as bought.
bool CShopScene::IsEpochBought() const
{
    const CEpochsDepot* epochs = epochs_depot_holder.Get();
    const CUser* user = user_holder.Get();
    if (!epochs || !user)
        return true;
    for (unsigned i = 0; i < epochs->GetConstructionCount(); ++i)
        if (!user->IsConstructionBought(epochs->GetConstruction(i).id))
            return false;
    return true;
}

// True while the city is still busy with any of the depot's constructions. StepEpochComplete waits
// on this before it starts the fanfares.
bool CShopScene::IsAnyConstructionBusy() const
{
    const CEpochsDepot* epochs = epochs_depot_holder.Get();
    if (!epochs)
        return false;
    for (unsigned i = 0; i < epochs->GetConstructionCount(); ++i)
        if (_common_city->IsConstructionBusy(epochs->GetConstruction(i).id))
            return true;
    return false;
}

// Called before the scene gives the city away: to the menu, the trophy room or the next level.
void CShopScene::StopConstructionEffects()
{
    const CEpochsDepot* epochs = epochs_depot_holder.Get();
    if (!epochs)
        return;
    for (unsigned i = 0; i < epochs->GetConstructionCount(); ++i)
        _common_city->StopConstructionEffects(epochs->GetConstruction(i).id);
}

void CShopScene::StepEnterShop()
{
    const CUser* user = user_holder.Get();
    switch (_runner.GetSubStep()) {
    case 0:
        // FadeIn starts from black whatever the fader showed before, so entry always opens out of
        // black.
        _black_fader->FadeIn(black_alpha, clear_alpha);
        // With every epoch done there is nothing left to sell: the end of the adventure follows.
        if (user && user->AllEpochsDone()) {
            HidePanelsNow();
            _runner.SetSubStep(2);
        } else {
            ShowPanels();
            _runner.SetSubStep(1);
        }
        return;
    // Sub-step 1 is the normal entry. It waits for the fade and both panels before deciding
    // between the epoch celebration and shopping.
    case 1:
        if (_black_fader->IsFading() || ArePanelsShowing())
            return;
        _runner.Finish();
        // An epoch whose last construction was bought before the player left is completed now.
        if (IsEpochBought()) {
            _runner.SetStep(&CShopScene::StepEpochComplete);
            return;
        }
        // The user event depot hears of the entry only when shopping actually begins, not when the
        // celebration takes over.
        if (CUserEventDepot* events = user_event_depot_holder.Get())
            events->OnShopEntered();
        SetCityInfoEnabled(true);
        _runner.SetState(SHOP_STATE_SHOPPING);
        return;
    // Sub-step 2 runs with every epoch done and the panels already hidden. If fewer constructions
    // are bought than exist in total (e.g. 10 of 12), StepFinalBuild follows; otherwise
    // StepGameComplete. A missing user or depot makes left_to_build false.
    default: {
        if (_black_fader->IsFading())
            return;
        _runner.Finish();
        const CEpochsDepot* epochs = epochs_depot_holder.Get();
        const bool left_to_build = user && epochs &&
                                   user->GetBoughtConstructionCount() <
                                       epochs->GetTotalConstructionCount();
        _runner.SetStep(left_to_build ? &CShopScene::StepFinalBuild : &CShopScene::StepGameComplete);
        return;
    }
    }
}

void CShopScene::StepReturnFromCity()
{
    // The panels come back and the city info is enabled again, which StepExitToCity also does
    // before leaving.
    if (_runner.GetSubStep() == 0) {
        ShowPanels();
        SetCityInfoEnabled(true);
        _runner.SetSubStep(1);
        return;
    }
    FinishWhen(!ArePanelsShowing(), SHOP_STATE_SHOPPING);
}

void CShopScene::StepOpenPause()
{
    // Opening pause dims everything below the dialog and stops the glare timer. The state turns to
    // pause only once the dialog has fully shown.
    ovra::AWidget* pause = _common_dialogs->GetPauseDialog().get();
    if (_runner.GetSubStep() == 0) {
        if (pause)
            DimBelow(*pause);
        DimTo(dim_alpha);
        ShowIfAny(pause);
        _bottom_panel->SetGlareTimerActive(false);
        _runner.SetSubStep(1);
        return;
    }
    FinishWhen(!StillShowing(pause), SHOP_STATE_PAUSE);
}

void CShopScene::StepResumeFromPause()
{
    CloseDimmedDialog(_common_dialogs->GetPauseDialog().get(), true);
}

// Strictly sequential swap: the opening dialog is shown only after the closing one has finished
// hiding. The scene enters state once the opening dialog has finished showing.
void CShopScene::SwapDialogs(ovra::AWidget* closing, ovra::AWidget* opening, int state)
{
    switch (_runner.GetSubStep()) {
    case 0:
        HideIfAny(closing);
        _runner.SetSubStep(1);
        return;
    case 1:
        if (StillHiding(closing))
            return;
        ShowIfAny(opening);
        _runner.SetSubStep(2);
        return;
    default:
        FinishWhen(!StillShowing(opening), state);
        return;
    }
}

void CShopScene::StepOpenHelp()
{
    // Help replaces the pause dialog on screen, and the dim stays as it is.
    SwapDialogs(_common_dialogs->GetPauseDialog().get(), _common_dialogs->GetHelpDialog().get(),
                SHOP_STATE_HELP);
}

// Back to the pause dialog the help was opened from.
void CShopScene::StepCloseHelp()
{
    SwapDialogs(_common_dialogs->GetHelpDialog().get(), _common_dialogs->GetPauseDialog().get(),
                SHOP_STATE_PAUSE);
}

void CShopScene::StepExitToMenu()
{
    // The dim clears alongside the black fade, but only the black fader is waited on, since it
    // covers everything.
    ovra::AWidget* pause = _common_dialogs->GetPauseDialog().get();
    if (_runner.GetSubStep() == 0) {
        HidePanels();
        HideIfAny(pause);
        _dim_fader->FadeTo(clear_alpha);
        _black_fader->FadeTo(black_alpha);
        _runner.SetSubStep(1);
        return;
    }
    if (_black_fader->IsFading())
        return;
    HidePanelsNow();
    // The pause dialog may already have hidden during the fade; HideNow is used only if it is
    // still visible.
    if (pause && pause->IsVisible())
        pause->HideNow();
    StopConstructionEffects();
    LeaveScene(SHOP_RESULT_MENU);
}

void CShopScene::StepExitToCity()
{
    // Sub-step 0 hides the panels and disables the city info; later frames wait for the panels to
    // hide before leaving.
    if (_runner.GetSubStep() == 0) {
        HidePanels();
        SetCityInfoEnabled(false);
        _runner.SetSubStep(1);
        return;
    }
    if (ArePanelsHiding())
        return;
    // The shop's music goes on in the city and is not restarted on the way back.
    _theme_active = false;
    SetCityInfoEnabled(true);
    LeaveScene(SHOP_RESULT_CITY);
}

void CShopScene::StepOpenTrophyRoom()
{
    // The trophy room opens over a black screen. The fader stays black until StepCloseTrophyRoom
    // clears it.
    ovra::AWidget* room = _common_dialogs->GetTrophyRoomDialog().get();
    switch (_runner.GetSubStep()) {
    case 0:
        HidePanels();
        _black_fader->FadeTo(black_alpha);
        _runner.SetSubStep(1);
        return;
    case 1:
        if (_black_fader->IsFading() || ArePanelsHiding())
            return;
        StopConstructionEffects();
        ShowIfAny(room);
        _runner.SetSubStep(2);
        return;
    default:
        FinishWhen(!StillShowing(room), SHOP_STATE_TROPHY_ROOM);
        return;
    }
}

void CShopScene::StepCloseTrophyRoom()
{
    ovra::AWidget* room = _common_dialogs->GetTrophyRoomDialog().get();
    // The room hides first. The panels then show while the black fader clears, and shopping
    // resumes once both have finished.
    switch (_runner.GetSubStep()) {
    case 0:
        HideIfAny(room);
        _runner.SetSubStep(1);
        return;
    case 1:
        if (StillHiding(room))
            return;
        ShowPanels();
        _black_fader->FadeTo(clear_alpha);
        _runner.SetSubStep(2);
        return;
    default:
        FinishWhen(!_black_fader->IsFading() && !ArePanelsShowing(), SHOP_STATE_SHOPPING);
        return;
    }
}

void CShopScene::StepOpenPlanDialog()
{
    // Same dim-and-show pattern as pause, but the glare timer keeps running. That is why closing
    // passes false for resume_glare.
    if (_runner.GetSubStep() == 0) {
        DimBelow(*_plan_dialog);
        DimTo(dim_alpha);
        _plan_dialog->Show();
        _runner.SetSubStep(1);
        return;
    }
    if (_dim_fader->IsFading() || _plan_dialog->IsShowing())
        return;
    // The state changes before the user event depot is told that the puzzle was entered.
    FinishWhen(true, SHOP_STATE_PLAN);
    if (CUserEventDepot* events = user_event_depot_holder.Get())
        events->OnPuzzleEntered();
}

void CShopScene::StepClosePlanDialog() { CloseDimmedDialog(_plan_dialog.get(), false); }

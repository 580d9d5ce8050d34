// What the menu's steps share: the end of a step, the panels, the city behind them, and the
// saving of the player's progress.

#include "Scenes/Menu/menu_scene.h"

#include "Scenes/City/common_city.h"
#include "Scenes/Common/common_dialogs.h"
#include "Scenes/Menu/bottom_menu_panel.h"
#include "Scenes/Menu/top_menu_panel.h"
#include "User/profiles.h"
#include "depot_providers.h"

#include "core/accessors.h"
#include "kernel/log.h"

void CMenuScene::EndIn(MenuSceneState state)
{
    // The current step is finished before the next state is set, so the runner's next step is the
    // given state.
    _runner.Finish();
    _runner.SetState(state);
}

void CMenuScene::FinishWith(MenuSceneResult result)
{
    _runner.Finish();
    // The runner is finished first, so no menu step is left running once the scene reports its
    // result.
    FinishScene(result);
}

void CMenuScene::ShowPanels()
{
    // Both panels always move together; the steps wait on ArePanelsShowing or ArePanelsHiding,
    // which report either one.
    _top_panel->Show();
    _bottom_panel->Show();
}

void CMenuScene::HidePanels()
{
    _top_panel->Hide();
    _bottom_panel->Hide();
}

void CMenuScene::HidePanelsNow()
{
    _top_panel->HideNow();
    _bottom_panel->HideNow();
}

void CMenuScene::FinishPanels()
{
    _top_panel->FinishShowing();
    _bottom_panel->FinishShowing();
}

void CMenuScene::FinishPanelsHiding()
{
    _top_panel->FinishHiding();
    _bottom_panel->FinishHiding();
}

bool CMenuScene::ArePanelsShowing() const
{
    // True while either panel is still animating in, so a step waiting on this waits for the
    // slower panel.
    return _top_panel->IsShowing() || _bottom_panel->IsShowing();
}

bool CMenuScene::ArePanelsHiding() const
{
    return _top_panel->IsHiding() || _bottom_panel->IsHiding();
}

void CMenuScene::ShowCityNow()
{
    // Without a city nothing happens, so these can be called at any point in the scene's life.
    if (_common_city)
        _common_city->ShowThreeWidgets();
}

void CMenuScene::HideCityNow()
{
    if (_common_city)
        _common_city->HideThreeWidgets();
}

void CMenuScene::RefreshPlayer()
{
    // The city behind the menu is the current player's.
    if (_common_city)
        _common_city->LoadUserCity(false);
    // The panels are used without a null check, so they must exist before any refresh.
    _top_panel->UpdateUserInfo();
    _bottom_panel->Refresh();
    // The hint skip is cleared on every refresh, alongside the city and the panels.
    if (_common_dialogs)
        _common_dialogs->ClearHintSkip();
}

void CMenuScene::SaveProgress()
{
    CUserProfiles* profiles = user_profiles_holder.Get();
    // A missing profiles holder is logged the same way as a failed save, and nothing is retried.
    if (!profiles || !profiles->SaveCurUser())
        ovra::kernel::log->Error("Menu: the player's progress could not be saved.");
}

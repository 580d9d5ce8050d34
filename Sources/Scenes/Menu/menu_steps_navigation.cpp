// The menu coming on screen, the ways to the city view, and the options, exit, trophy room and
// more-games screens.

#include "Scenes/Menu/menu_scene.h"

#include "Scenes/City/common_city.h"
#include "Scenes/Common/common_dialogs.h"
#include "Scenes/Common/more_games_dialog.h"
#include "Scenes/Menu/bottom_menu_panel.h"
#include "Scenes/Menu/exit_dialogs.h"
#include "Scenes/Menu/options_dialog.h"
#include "Scenes/Menu/top_menu_panel.h"
#include "Scenes/Trophies/trophy_room_dialog.h"
#include "User/profiles.h"
#include "User/user.h"
#include "depot_providers.h"
#include "screen_fader.h"

namespace {

void SetCityInfo(CCommonCity* city, bool enabled)
{
    if (city)
        city->SetInfoEnabled(enabled);
}

} // namespace

void CMenuScene::StepMenuAppear()
{
    if (SubStep() == 0) {
        FromBlack();
        RefreshPlayer();
        ShowPanels();
        _sound_theme.Restart();
        GoTo(1);
        return;
    }
    if (IsBlackFading() || ArePanelsShowing())
        return;
    const CUserProfiles* profiles = user_profiles_holder.Get();
    if (!profiles || profiles->GetUserCount() == 0) {
        _runner.Finish();
        _runner.SetStep(&CMenuScene::StepShowNewUser);
        return;
    }
    // The first sight of a trophy or of an opened mode is animated once per player.
    CUser& user = *user_holder.Get();
    bool seen = false;
    if (!user._trophies.empty() && !user._was_menu_trophy_button_shown) {
        _top_panel->AppearTrophyButton();
        user._was_menu_trophy_button_shown = seen = true;
    }
    if (user._trn_is_enabled && !user._was_menu_tourney_button_shown) {
        _bottom_panel->StartTourneyUnlock();
        user._was_menu_tourney_button_shown = seen = true;
    }
    if (user._blz_is_enabled && !user._was_menu_blitz_button_shown) {
        _bottom_panel->StartBlitzUnlock();
        user._was_menu_blitz_button_shown = seen = true;
    }
    if (seen)
        SaveProgress();
    SetCityInfo(_common_city.get(), true);
    EndIn(MAIN_MENU);
}

void CMenuScene::StepReturnFromCity()
{
    if (SubStep() == 0) {
        SetCityInfo(_common_city.get(), true);
        ShowPanels();
        GoTo(1);
        return;
    }
    if (IsBlackFading() || ArePanelsShowing())
        return;
    EndIn(MAIN_MENU);
}

void CMenuScene::StepShowCity()
{
    if (SubStep() == 0) {
        HidePanels();
        SetCityInfo(_common_city.get(), false);
        GoTo(1);
        return;
    }
    if (ArePanelsHiding())
        return;
    SetCityInfo(_common_city.get(), true);
    _keep_theme_on_leave = true;
    FinishWith(MENU_RESULT_CITY);
}

void CMenuScene::StepShowBestCity()
{
    if (SubStep() == 0) {
        SetCityInfo(_common_city.get(), false);
        HidePanels();
        BlackTo(black_alpha);
        GoTo(1);
        return;
    }
    if (IsBlackFading())
        return;
    HidePanelsNow();
    SetCityInfo(_common_city.get(), true);
    _keep_theme_on_leave = true;
    FinishWith(MENU_RESULT_BEST_CITY);
}

void CMenuScene::StepShowOptions()
{
    if (SubStep() == 0) {
        _options_dialog->Show();
        DimTo(dim_alpha);
        GoTo(1);
        return;
    }
    if (!_options_dialog->IsShowing())
        EndIn(OPTIONS);
}

void CMenuScene::StepCloseOptions()
{
    if (SubStep() == 0) {
        _options_dialog->Hide();
        DimTo(0);
        GoTo(1);
        return;
    }
    if (!IsDimFading() && !_options_dialog->IsHiding())
        EndIn(MAIN_MENU);
}

void CMenuScene::StepExit()
{
    switch (SubStep()) {
    case 0:
        _exit_dialog->Show();
        DimTo(dim_alpha);
        GoTo(1);
        return;
    case 1:
        if (!_exit_dialog->IsShowing())
            GoTo(2);
        return;
    case 2:
        switch (TakeResult(_exit_dialog.get())) {
        case CExitDialog::RESULT_STAY:
            _exit_dialog->Hide();
            DimTo(0);
            GoTo(3);
            return;
        case CExitDialog::RESULT_LEAVE:
            BlackTo(black_alpha);
            GoTo(4);
            return;
        default:
            return;
        }
    case 3:
        if (!_exit_dialog->IsHiding() && !IsDimFading())
            EndIn(MAIN_MENU);
        return;
    default:
        if (!IsBlackFading())
            FinishWith(MENU_RESULT_EXIT);
        return;
    }
}

void CMenuScene::StepShowTrophyRoom()
{
    CTrophyRoomDialog* room = _common_dialogs ? _common_dialogs->GetTrophyRoomDialog().get() : nullptr;
    switch (SubStep()) {
    case 0:
        HidePanels();
        ToBlack();
        GoTo(1);
        return;
    case 1:
        if (IsBlackFading())
            return;
        FinishPanelsHiding();
        if (room)
            room->Show();
        HideCityNow();
        GoTo(2);
        return;
    default:
        if (!room || !room->IsShowing())
            EndIn(TROPHY_ROOM);
        return;
    }
}

void CMenuScene::StepCloseTrophyRoom()
{
    CTrophyRoomDialog* room = _common_dialogs ? _common_dialogs->GetTrophyRoomDialog().get() : nullptr;
    switch (SubStep()) {
    case 0:
        if (room)
            room->Hide();
        GoTo(1);
        return;
    case 1:
        if (room && room->IsHiding())
            return;
        ShowCityNow();
        BlackTo(0);
        ShowPanels();
        GoTo(2);
        return;
    default:
        if (!IsBlackFading() && !ArePanelsShowing())
            EndIn(MAIN_MENU);
        return;
    }
}

void CMenuScene::StepShowMoreGames()
{
    switch (SubStep()) {
    case 0:
        HidePanels();
        ToBlack();
        GoTo(1);
        return;
    case 1:
        if (IsBlackFading())
            return;
        FinishPanelsHiding();
        if (_common_dialogs) {
            _common_dialogs->LoadMoreGamesDialog();
            if (_common_dialogs->GetMoreGamesDialog())
                _common_dialogs->GetMoreGamesDialog()->Show();
        }
        GoTo(2);
        return;
    default: {
        const CMoreGamesDialog* games =
            _common_dialogs ? _common_dialogs->GetMoreGamesDialog().get() : nullptr;
        if (!games || !games->IsShowing())
            EndIn(MORE_GAMES);
        return;
    }
    }
}

void CMenuScene::StepCloseMoreGames()
{
    CMoreGamesDialog* games = _common_dialogs ? _common_dialogs->GetMoreGamesDialog().get() : nullptr;
    switch (SubStep()) {
    case 0:
        if (games)
            games->Hide();
        GoTo(1);
        return;
    case 1:
        if (games && games->IsHiding())
            return;
        BlackTo(0);
        ShowPanels();
        if (_common_dialogs)
            _common_dialogs->DropMoreGamesDialog();
        GoTo(2);
        return;
    default:
        if (!IsBlackFading() && !ArePanelsShowing())
            EndIn(MAIN_MENU);
        return;
    }
}

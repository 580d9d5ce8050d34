// The menu coming on screen, the ways to the city view, and the options, help, exit, trophy room
// and more-games screens.

#include "Scenes/Menu/menu_scene.h"

#include "Scenes/City/common_city.h"
#include "Scenes/Common/common_dialogs.h"
#include "Scenes/Common/help_dialog.h"
#include "Scenes/Common/more_games_dialog.h"
#include "Scenes/Menu/bottom_menu_panel.h"
#include "Scenes/Menu/exit_dialogs.h"
#include "Scenes/Menu/options_dialog.h"
#include "Scenes/Menu/top_menu_panel.h"
#include "Scenes/Trophies/trophy_room_dialog.h"
#include "User/profiles.h"
#include "User/user.h"
#include "depot_providers.h"

namespace {

// A menu without a city is allowed: each call made through here does nothing when the pointer is
// null.
void SetCityInfo(CCommonCity* city, bool enabled)
{
    if (city)
        city->SetInfoEnabled(enabled);
}

} // namespace

// Sub-step 0 starts the fade from black, refreshes the player, shows the panels and restarts the
// theme. Later runs wait for both the fade and the panels to finish before handing over.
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
    // The runner moves to StepMenuReady rather than to a state, so the save questions and the
    // new-player check come before the main menu.
    _runner.Finish();
    _runner.SetStep(&CMenuScene::StepMenuReady);
}

void CMenuScene::StepMenuReady()
{
    // A non-null step from SaveNewsStep replaces this one. Closing a save question sets
    // StepMenuReady again, so the questions are asked one after another before the menu.
    if (const Step tell = SaveNewsStep()) {
        _runner.Finish();
        _runner.SetStep(tell);
        return;
    }
    const CUserProfiles* profiles = user_profiles_holder.Get();
    // With no profiles, or no players at all, the first player's name is asked for before anything
    // else.
    if (!profiles || profiles->GetUserCount() == 0) {
        _runner.Finish();
        _runner.SetStep(&CMenuScene::StepShowNewUser);
        return;
    }
    // The first sight of a trophy or of an opened mode is animated once per player.
    CUser& user = *user_holder.Get();
    // seen lets the three checks share one SaveProgress call; when no animation starts, nothing is
    // written.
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
    // City info is turned on for each way into the main menu from here.
    SetCityInfo(_common_city.get(), true);
    EndIn(MAIN_MENU);
}

// Unlike StepMenuAppear, this step starts no fade from black, yet it still waits for any black
// fade under way as well as for the panels.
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

// The panels slide away while the city stays on screen. City info is off while they go and back on
// just before leaving, and the theme is marked to keep playing.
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

// The panels start hiding, but the step does not wait for them: once the fade to black ends,
// HidePanelsNow removes whatever is left at once.
void CMenuScene::StepShowBestCity()
{
    if (SubStep() == 0) {
        SetCityInfo(_common_city.get(), false);
        HidePanels();
    }
    if (!FadeOutToBlack())
        return;
    HidePanelsNow();
    SetCityInfo(_common_city.get(), true);
    _keep_theme_on_leave = true;
    FinishWith(MENU_RESULT_BEST_CITY);
}

void CMenuScene::StepShowOptions() { OpenDialog(*_options_dialog, Dim::fade, OPTIONS); }

void CMenuScene::StepCloseOptions() { CloseDialogs({_options_dialog.get()}, Dim::fade, MAIN_MENU); }

CHelpDialog* CMenuScene::Help() const
{
    // This is null without the shared dialogs. StepShowHelp then goes straight back to the main
    // menu, and StepCloseHelp passes the null in its list.
    return _common_dialogs ? _common_dialogs->GetHelpDialog().get() : nullptr;
}

void CMenuScene::StepShowHelp()
{
    if (CHelpDialog* help = Help())
        OpenDialog(*help, Dim::fade, HELP);
    else
        EndIn(MAIN_MENU);
}

void CMenuScene::StepCloseHelp() { CloseDialogs({Help()}, Dim::fade, MAIN_MENU); }

// Sub-step 1 waits for the exit dialog to finish showing, and 2 reads its answer. Stay hides it
// and returns to the main menu through 3. Leave fades to black, and sub-step 4 and up finish with
// MENU_RESULT_EXIT.
void CMenuScene::StepExit()
{
    switch (SubStep()) {
    case 0:
        ShowDialog(*_exit_dialog, Dim::fade, 1);
        return;
    case 1:
        if (!_exit_dialog->IsShowing())
            GoTo(2);
        return;
    case 2:
        switch (TakeResult(_exit_dialog.get())) {
        case CExitDialog::RESULT_STAY:
            HideDialogs({_exit_dialog.get()}, Dim::fade, 3);
            return;
        case CExitDialog::RESULT_LEAVE:
            BlackTo(black_alpha);
            GoTo(4);
            return;
        default:
            return;
        }
    case 3:
        EndWhenHidden({_exit_dialog.get()}, Dim::fade, MAIN_MENU);
        return;
    default:
        if (!IsBlackFading())
            FinishWith(MENU_RESULT_EXIT);
        return;
    }
}

CTrophyRoomDialog* CMenuScene::TrophyRoom() const
{
    return _common_dialogs ? _common_dialogs->GetTrophyRoomDialog().get() : nullptr;
}

CMoreGamesDialog* CMenuScene::MoreGames() const
{
    return _common_dialogs ? _common_dialogs->GetMoreGamesDialog().get() : nullptr;
}

// The city stays hidden behind the trophy room.
void CMenuScene::StepShowTrophyRoom()
{
    // From sub-step 2 only the wait for the room to appear remains; EndWhenShown gets a null room
    // when the shared dialogs are absent.
    if (SubStep() >= 2) {
        EndWhenShown(TrophyRoom(), TROPHY_ROOM);
        return;
    }
    if (!HideMenuBehind(Curtain::black))
        return;
    if (CTrophyRoomDialog* room = TrophyRoom())
        room->Show();
    HideCityNow();
    GoTo(2);
}

void CMenuScene::StepCloseTrophyRoom()
{
    // The city is shown again only when ReturnToMenuFrom returns true. The more-games screen drops
    // its dialog at that same point instead.
    if (ReturnToMenuFrom(TrophyRoom()))
        ShowCityNow();
}

// The more-games dialog is built only for the time it is shown.
void CMenuScene::StepShowMoreGames()
{
    if (SubStep() >= 2) {
        EndWhenShown(MoreGames(), MORE_GAMES);
        return;
    }
    if (!HideMenuBehind(Curtain::black))
        return;
    // Loading comes before MoreGames() is read, so the pointer taken next is that of the dialog
    // just built.
    if (_common_dialogs)
        _common_dialogs->LoadMoreGamesDialog();
    if (CMoreGamesDialog* games = MoreGames())
        games->Show();
    GoTo(2);
}

void CMenuScene::StepCloseMoreGames()
{
    if (ReturnToMenuFrom(MoreGames()) && _common_dialogs)
        _common_dialogs->DropMoreGamesDialog();
}

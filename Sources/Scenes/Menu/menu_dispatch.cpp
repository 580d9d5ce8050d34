// The answers of the menu's dialogs: once a frame the dialog that the state names is asked what
// the player chose, and the step for that choice starts. Answers of other dialogs wait for their
// state; an answer without a step is dropped.

#include "Scenes/Menu/menu_scene.h"

#include "Scenes/Common/common_dialogs.h"
#include "Scenes/Common/epoch_selector_dialog.h"
#include "Scenes/Common/help_dialog.h"
#include "Scenes/Common/more_games_dialog.h"
#include "Scenes/Common/save_notice_dialog.h"
#include "Scenes/Menu/add_user_dialog.h"
#include "Scenes/Menu/blitz_menu_dialog.h"
#include "Scenes/Menu/bottom_menu_panel.h"
#include "Scenes/Menu/extras_dialogs.h"
#include "Scenes/Menu/options_dialog.h"
#include "Scenes/Menu/top_menu_panel.h"
#include "Scenes/Menu/tourney_menu_dialog.h"
#include "Scenes/Menu/user_notice_dialogs.h"
#include "Scenes/Menu/user_select_dialog.h"
#include "Scenes/Trophies/trophy_room_dialog.h"
#include "Scenes/UserEvents/user_event_depot.h"
#include "User/game_mode.h"
#include "User/profiles.h"
#include "User/user.h"
#include "depot_providers.h"

// A dialog's answer is taken once: it is cleared here, so the same answer does not start its step
// again next frame. A null dialog, as the shared set gives when missing, yields 0, which no case
// below matches.
int CMenuScene::TakeResult(ovra::AResultable* dialog)
{
    if (!dialog)
        return 0;
    const int result = dialog->_result;
    dialog->_result = 0;
    return result;
}

// UpdateAfterChildren calls this once a frame, before the runner's Run, so a step set here is in
// place when Run is called. Each state reads one dialog and sets at most one step, except the main
// menu, where both panels are read.
void CMenuScene::DispatchResults()
{
    switch (_runner.GetState()) {
    case MAIN_MENU:
        ReadMainMenu();
        return;
    case OPTIONS:
        // TakeResult clears the answer even when it is not back, so any other answer of the
        // options dialog is lost; help and the single-answer dialogs below work the same way.
        if (TakeResult(_options_dialog.get()) == COptionsDialog::RESULT_BACK)
            _runner.SetStep(&CMenuScene::StepCloseOptions);
        return;
    case HELP:
        if (TakeResult(Help()) == CHelpDialog::RESULT_BACK)
            _runner.SetStep(&CMenuScene::StepCloseHelp);
        return;
    case HINT:
        // The hint dialog answers in bare numbers. An answer of 3 first cancels the tutorials,
        // when the user event depot exists, and then closes the hint as 2 does; any other value
        // leaves the hint open.
        switch (TakeResult(_hint_dialog.get())) {
        case 3: // the player asked for no more tutorials
            if (CUserEventDepot* events = user_event_depot_holder.Get())
                events->CancelTutorials();
            [[fallthrough]];
        case 2:
            _runner.SetStep(&CMenuScene::StepCloseHint);
            return;
        default:
            return;
        }
    case EPOCH_SELECTOR: {
        // The epoch selector, trophy room, more-games and save notice dialogs belong to the shared
        // set, which may be absent; without it no answer is read and the state stays as it is.
        CEpochSelectorDialog* selector =
            _common_dialogs ? _common_dialogs->GetEpochSelectorDialog().get() : nullptr;
        switch (TakeResult(selector)) {
        case CEpochSelectorDialog::RESULT_BACK:
            _runner.SetStep(&CMenuScene::StepCloseEpochSelector);
            return;
        case CEpochSelectorDialog::RESULT_PLAY:
            _runner.SetStep(&CMenuScene::StepPlayAdventure);
            return;
        default:
            return;
        }
    }
    // The tourney, blitz and add-user answers need more than a step, so they are read in their own
    // methods below.
    case TOURNEY:
        ReadTourney();
        return;
    case BLITZ:
        ReadBlitz();
        return;
    case EXTRAS:
        // Only the four answers in the extras dialog's table start steps.
        switch (TakeResult(_extras_dialog.get())) {
        case CExtrasDialog::RESULT_BACK:
            _runner.SetStep(&CMenuScene::StepCloseExtras);
            return;
        case CExtrasDialog::RESULT_DEV_DIARY:
            _runner.SetStep(&CMenuScene::StepShowDevDiary);
            return;
        case CExtrasDialog::RESULT_TIPS_AND_TRICKS:
            _runner.SetStep(&CMenuScene::StepShowTipsAndTricks);
            return;
        case CExtrasDialog::RESULT_PLAY:
            _runner.SetStep(&CMenuScene::StepPlayExtras);
            return;
        default:
            return;
        }
    case TROPHY_ROOM:
        if (TakeResult(_common_dialogs ? _common_dialogs->GetTrophyRoomDialog().get() : nullptr) ==
            CTrophyRoomDialog::RESULT_BACK)
            _runner.SetStep(&CMenuScene::StepCloseTrophyRoom);
        return;
    case MORE_GAMES:
        if (TakeResult(_common_dialogs ? _common_dialogs->GetMoreGamesDialog().get() : nullptr) ==
            CMoreGamesDialog::RESULT_BACK)
            _runner.SetStep(&CMenuScene::StepCloseMoreGames);
        return;
    case NEW_USER:
        // Only OK of the new-user dialog is read; no other answer of it starts a step.
        if (TakeResult(_new_user_dialog.get()) == CAddUserDialog::RESULT_OK)
            _runner.SetStep(&CMenuScene::StepNewUserAdded);
        return;
    case USER_SELECT:
        switch (TakeResult(_user_select_dialog.get())) {
        case CUserSelectDialog::RESULT_OK:
            _runner.SetStep(&CMenuScene::StepSelectUser);
            return;
        case CUserSelectDialog::RESULT_CANCEL:
            _runner.SetStep(&CMenuScene::StepCloseUserSelect);
            return;
        case CUserSelectDialog::RESULT_DELETE:
            _runner.SetStep(&CMenuScene::StepShowDeleteUser);
            return;
        case CUserSelectDialog::RESULT_NEW:
            _runner.SetStep(&CMenuScene::StepShowAddUser);
            return;
        default:
            return;
        }
    case DELETE_USER:
        switch (TakeResult(_delete_user_dialog.get())) {
        case CDeleteUserDialog::RESULT_OK:
            _runner.SetStep(&CMenuScene::StepDeleteUser);
            return;
        case CDeleteUserDialog::RESULT_CANCEL:
            _runner.SetStep(&CMenuScene::StepCancelDeleteUser);
            return;
        default:
            return;
        }
    case ADD_USER:
        ReadAddUser();
        return;
    case SAVE_NOTICE:
        if (TakeResult(_common_dialogs ? _common_dialogs->GetSaveNoticeDialog().get() : nullptr) ==
            CSaveNoticeDialog::RESULT_OK)
            _runner.SetStep(&CMenuScene::StepCloseSaveNotice);
        return;
    case UNREAD_GAME:
        switch (TakeResult(_unread_game_dialog.get())) {
        case CUnreadGameDialog::RESULT_QUIT:
            _runner.SetStep(&CMenuScene::StepQuitUnsaved);
            return;
        case CUnreadGameDialog::RESULT_PLAY_UNSAVED:
            _runner.SetStep(&CMenuScene::StepPlayUnsaved);
            return;
        case CUnreadGameDialog::RESULT_START_AFRESH:
            _runner.SetStep(&CMenuScene::StepStartAfresh);
            return;
        case CUnreadGameDialog::RESULT_USE_BACKUP:
            _runner.SetStep(&CMenuScene::StepUseBackup);
            return;
        default:
            return;
        }
    case MISSING_PLAYERS:
        switch (TakeResult(_missing_players_dialog.get())) {
        case CMissingPlayersDialog::RESULT_BRING_BACK:
            _runner.SetStep(&CMenuScene::StepBringBackPlayers);
            return;
        case CMissingPlayersDialog::RESULT_LEAVE_OUT:
            _runner.SetStep(&CMenuScene::StepLeaveOutPlayers);
            return;
        default:
            return;
        }
    case USER_EXISTS:
        if (TakeResult(_user_exists_dialog.get()) == CUserExistsDialog::RESULT_OK)
            _runner.SetStep(&CMenuScene::StepCloseUserExists);
        return;
    default:
        return;
    }
}

// Save news and hints are checked every frame in the main menu. A hint queued while another dialog
// was open therefore shows once the state is back to MAIN_MENU.
void CMenuScene::ReadMainMenu()
{
    // What became of a save comes first, then a queued hint; the panels wait for them.
    if (const Step tell = SaveNewsStep()) {
        _runner.SetStep(tell);
        return;
    }
    if (!_hints_to_show.empty()) {
        _runner.SetStep(&CMenuScene::StepShowHint);
        return;
    }
    // The panels are reached only when no save news or hint is pending; until then their answers
    // stay in their _result for a later frame.
    switch (TakeResult(_bottom_panel.get())) {
    case CBottomMenuPanel::RESULT_PLAY:
        _runner.SetStep(&CMenuScene::StepAdventure);
        break;
    case CBottomMenuPanel::RESULT_TOURNEY:
        _runner.SetStep(&CMenuScene::StepShowTourney);
        break;
    case CBottomMenuPanel::RESULT_BLITZ:
        _runner.SetStep(&CMenuScene::StepShowBlitz);
        break;
    case CBottomMenuPanel::RESULT_OPTIONS:
        _runner.SetStep(&CMenuScene::StepShowOptions);
        break;
    case CBottomMenuPanel::RESULT_MORE_GAMES:
        _runner.SetStep(&CMenuScene::StepShowMoreGames);
        break;
    case CBottomMenuPanel::RESULT_HELP:
        _runner.SetStep(&CMenuScene::StepShowHelp);
        break;
    case CBottomMenuPanel::RESULT_EXIT:
        _runner.SetStep(&CMenuScene::StepExit);
        break;
    default:
        break;
    }
    // Both panels may answer in one frame: the bottom one's step then wins.
    switch (TakeResult(_top_panel.get())) {
    case CTopMenuPanel::RESULT_BEST_CITY:
        _runner.SetStep(&CMenuScene::StepShowBestCity);
        break;
    case CTopMenuPanel::RESULT_CHANGE_USER:
        _runner.SetStep(&CMenuScene::StepShowUserSelect);
        break;
    case CTopMenuPanel::RESULT_TROPHY_ROOM:
        _runner.SetStep(&CMenuScene::StepShowTrophyRoom);
        break;
    case CTopMenuPanel::RESULT_EXTRAS:
        _runner.SetStep(&CMenuScene::StepShowExtras);
        break;
    default:
        break;
    }
}

void CMenuScene::ReadTourney()
{
    switch (TakeResult(_tourney_dialog.get())) {
    case CTourneyDialog::RESULT_BACK:
        _runner.SetStep(&CMenuScene::StepCloseTourney);
        return;
    case CTourneyDialog::RESULT_LEVEL_CHOSEN: {
        // The chosen level and its best time are copied into the user before the play step is set.
        // The user is dereferenced unchecked, so one must be present here.
        CUser& user = *user_holder.Get();
        user._trn_level = _tourney_dialog->GetChosenLevel();
        user._trn_last_time = _tourney_dialog->GetChosenBestTime();
        _runner.SetStep(&CMenuScene::StepPlayTourney);
        return;
    }
    default:
        return;
    }
}

void CMenuScene::ReadBlitz()
{
    // Difficulty stays NONE only on the default path, which returns before the user is touched.
    // Back also returns, so SetBlitzDifficulty runs for the three play answers alone. For example,
    // RESULT_PLAY_HARD sets BLITZ_DIFFICULTY_HARD, then the play step.
    int difficulty = BLITZ_DIFFICULTY_NONE;
    switch (TakeResult(_blitz_dialog.get())) {
    case CBlitzDialog::RESULT_BACK:
        _runner.SetStep(&CMenuScene::StepCloseBlitz);
        return;
    case CBlitzDialog::RESULT_PLAY_EASY:
        difficulty = BLITZ_DIFFICULTY_EASY;
        break;
    case CBlitzDialog::RESULT_PLAY_NORMAL:
        difficulty = BLITZ_DIFFICULTY_NORMAL;
        break;
    case CBlitzDialog::RESULT_PLAY_HARD:
        difficulty = BLITZ_DIFFICULTY_HARD;
        break;
    default:
        return;
    }
    user_holder.Get()->SetBlitzDifficulty(difficulty);
    _runner.SetStep(&CMenuScene::StepPlayBlitz);
}

// These are the answers of the add-user dialog; the new-user dialog, built from the same class, is
// read in NEW_USER instead.
void CMenuScene::ReadAddUser()
{
    switch (TakeResult(_add_user_dialog.get())) {
    case CAddUserDialog::RESULT_OK: {
        // The name is copied before any change. A name already in the selection list opens the
        // user-exists dialog, and nothing is added.
        const std::string name = _add_user_dialog->GetUserName();
        if (_user_select_dialog->HasUser(name)) {
            _runner.SetStep(&CMenuScene::StepShowUserExists);
            return;
        }
        // The new player is added to the list and selected there, then in the profiles when they
        // exist, so the profiles' current user matches the selection.
        _user_select_dialog->AddUser(name);
        _user_select_dialog->SelectUser(name);
        if (CUserProfiles* profiles = user_profiles_holder.Get()) {
            profiles->AddUser(name, false);
            profiles->SetCurUser(name);
        }
        _runner.SetStep(&CMenuScene::StepUserAdded);
        return;
    }
    case CAddUserDialog::RESULT_CANCEL:
        _runner.SetStep(&CMenuScene::StepCancelAddUser);
        return;
    default:
        return;
    }
}

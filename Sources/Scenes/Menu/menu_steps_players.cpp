// The players: the first player's name, and the list in which players are chosen, added and
// deleted. The dialogs stack over the dimmed menu; every change of the profiles is written at
// once, and play never goes on without a current player.

#include "Scenes/Menu/menu_scene.h"

#include "Scenes/Menu/add_user_dialog.h"
#include "Scenes/Menu/profile_choice.h"
#include "Scenes/Menu/user_notice_dialogs.h"
#include "Scenes/Menu/user_select_dialog.h"
#include "User/profiles.h"
#include "depot_providers.h"

#include "core/accessors.h"
#include "kernel/log.h"

namespace {

CUserProfiles& Profiles() { return *user_profiles_holder.Get(); }

// The named player made current when not already; false when that player's game did not load.
bool MakeCurrent(const std::string& name)
{
    CUserProfiles& profiles = Profiles();
    return name.empty() || profiles.GetCurUserName() == name || profiles.SetCurUser(name);
}

} // namespace

void CMenuScene::StepShowNewUser()
{
    if (SubStep() == 0) {
        _new_user_dialog->Show();
        DimTo(dim_alpha);
        GoTo(1);
        return;
    }
    if (!_new_user_dialog->IsShowing())
        EndIn(NEW_USER);
}

void CMenuScene::StepNewUserAdded()
{
    switch (SubStep()) {
    case 0: {
        const std::string name = _new_user_dialog->GetUserName();
        CUserProfiles& profiles = Profiles();
        profiles.AddUser(name, false);
        profiles.SetCurUser(name);
        SaveProgress();
        RefreshPlayer();
        GoTo(1);
        return;
    }
    case 1: // a frame for the panels' greeting to settle before the dialog closes
        GoTo(2);
        return;
    case 2:
        DimTo(0);
        _new_user_dialog->Hide();
        GoTo(3);
        return;
    default:
        if (!_new_user_dialog->IsHiding() && !IsDimFading())
            EndIn(MAIN_MENU);
        return;
    }
}

void CMenuScene::StepShowUserSelect()
{
    if (SubStep() == 0) {
        const CUserProfiles& profiles = Profiles();
        _user_select_dialog->ClearUsers();
        for (unsigned index = 0; index < profiles.GetUserCount(); ++index)
            _user_select_dialog->AddUser(profiles.GetUserName(index));
        _user_select_dialog->SelectUser(profiles.GetCurUserName());
        _user_select_dialog->Show();
        DimTo(dim_alpha);
        GoTo(1);
        return;
    }
    if (!_user_select_dialog->IsShowing())
        EndIn(USER_SELECT);
}

void CMenuScene::StepSelectUser()
{
    switch (SubStep()) {
    case 0:
        if (!MakeCurrent(_user_select_dialog->GetSelectedUser()))
            ovra::kernel::log->Error("Menu: the chosen player's game did not load.");
        SaveProgress();
        GoTo(1);
        return;
    case 1:
        GoTo(2);
        return;
    case 2:
        DimTo(0);
        _user_select_dialog->Hide();
        RefreshPlayer();
        GoTo(3);
        return;
    default:
        if (!_user_select_dialog->IsHiding() && !IsDimFading())
            EndIn(MAIN_MENU);
        return;
    }
}

// The list closed without a choice. When the current player was deleted meanwhile the one
// selected in the list takes over; with no player left the first player's name is asked for.
void CMenuScene::StepCloseUserSelect()
{
    switch (SubStep()) {
    case 0:
        _user_select_dialog->Hide();
        if (Profiles().GetUserCount() == 0) {
            _new_user_dialog->Show();
            GoTo(2);
            return;
        }
        if (Profiles().GetCurUserName().empty()) {
            if (!MakeCurrent(_user_select_dialog->GetSelectedUser()))
                ovra::kernel::log->Error("Menu: the chosen player's game did not load.");
            SaveProgress();
            RefreshPlayer();
        }
        DimTo(0);
        GoTo(1);
        return;
    case 1:
        if (!_user_select_dialog->IsHiding() && !IsDimFading())
            EndIn(MAIN_MENU);
        return;
    default:
        if (!_user_select_dialog->IsHiding() && !_new_user_dialog->IsShowing())
            EndIn(NEW_USER);
        return;
    }
}

void CMenuScene::StepShowDeleteUser()
{
    if (SubStep() == 0) {
        _delete_user_dialog->SetUserName(_user_select_dialog->GetSelectedUser());
        _delete_user_dialog->Show();
        GoTo(1);
        return;
    }
    if (!_delete_user_dialog->IsShowing())
        EndIn(DELETE_USER);
}

void CMenuScene::StepDeleteUser()
{
    switch (SubStep()) {
    case 0: {
        const std::string name = _user_select_dialog->GetSelectedUser();
        // The next player takes over at once when the current one goes, so that nothing is
        // played or saved without a player.
        const bool was_current = Profiles().GetCurUserName() == name;
        if (!DeleteProfileKeepingACurrentPlayer(Profiles(), name))
            ovra::kernel::log->Error("Menu: the deletion of a player could not be saved.");
        _user_select_dialog->RemoveSelectedUser();
        if (was_current) {
            _user_select_dialog->SelectUser(Profiles().GetCurUserName());
            RefreshPlayer();
        }
        GoTo(1);
        return;
    }
    case 1:
        GoTo(2);
        return;
    case 2:
        _delete_user_dialog->Hide();
        GoTo(3);
        return;
    default:
        if (!_delete_user_dialog->IsHiding())
            EndIn(USER_SELECT);
        return;
    }
}

void CMenuScene::StepCancelDeleteUser()
{
    if (SubStep() == 0) {
        _delete_user_dialog->Hide();
        GoTo(1);
        return;
    }
    if (!_delete_user_dialog->IsHiding())
        EndIn(USER_SELECT);
}

void CMenuScene::StepShowAddUser()
{
    if (SubStep() == 0) {
        _add_user_dialog->Show();
        GoTo(1);
        return;
    }
    if (!_add_user_dialog->IsShowing())
        EndIn(ADD_USER);
}

void CMenuScene::StepUserAdded()
{
    switch (SubStep()) {
    case 0:
        SaveProgress();
        RefreshPlayer();
        GoTo(1);
        return;
    case 1:
        GoTo(2);
        return;
    case 2:
        DimTo(0);
        _add_user_dialog->Hide();
        _user_select_dialog->Hide();
        GoTo(3);
        return;
    default:
        if (!_add_user_dialog->IsHiding() && !_user_select_dialog->IsHiding() && !IsDimFading())
            EndIn(MAIN_MENU);
        return;
    }
}

void CMenuScene::StepCancelAddUser()
{
    if (SubStep() == 0) {
        _add_user_dialog->Hide();
        GoTo(1);
        return;
    }
    if (!_add_user_dialog->IsHiding())
        EndIn(USER_SELECT);
}

void CMenuScene::StepShowUserExists()
{
    if (SubStep() == 0) {
        _user_exists_dialog->Show();
        GoTo(1);
        return;
    }
    if (!_user_exists_dialog->IsShowing())
        EndIn(USER_EXISTS);
}

void CMenuScene::StepCloseUserExists()
{
    if (SubStep() == 0) {
        _user_exists_dialog->Hide();
        GoTo(1);
        return;
    }
    if (!_user_exists_dialog->IsHiding())
        EndIn(ADD_USER);
}

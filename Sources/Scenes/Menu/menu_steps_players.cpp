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

void CMenuScene::StepShowNewUser() { OpenDialog(*_new_user_dialog, Dim::fade, NEW_USER); }

void CMenuScene::StepNewUserAdded()
{
    if (SubStep() == 0) {
        const std::string name = _new_user_dialog->GetUserName();
        CUserProfiles& profiles = Profiles();
        profiles.AddUser(name, false);
        profiles.SetCurUser(name);
        SaveProgress();
        RefreshPlayer();
        GoTo(1);
        return;
    }
    // The frame after lets the panels' greeting settle before the dialog closes.
    CloseDialogsAfterAFrame({_new_user_dialog.get()}, Dim::fade, MAIN_MENU);
}

void CMenuScene::StepShowUserSelect()
{
    if (SubStep() == 0) {
        const CUserProfiles& profiles = Profiles();
        _user_select_dialog->ClearUsers();
        for (unsigned index = 0; index < profiles.GetUserCount(); ++index)
            _user_select_dialog->AddUser(profiles.GetUserName(index));
        _user_select_dialog->SelectUser(profiles.GetCurUserName());
    }
    OpenDialog(*_user_select_dialog, Dim::fade, USER_SELECT);
}

void CMenuScene::StepSelectUser()
{
    if (SubStep() == 0) {
        if (!MakeCurrent(_user_select_dialog->GetSelectedUser()))
            ovra::kernel::log->Error("Menu: the chosen player's game did not load.");
        SaveProgress();
        GoTo(1);
        return;
    }
    // The menu takes the chosen player as the list starts to close.
    if (SubStep() == 2)
        RefreshPlayer();
    CloseDialogsAfterAFrame({_user_select_dialog.get()}, Dim::fade, MAIN_MENU);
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
        DimTo(clear_alpha);
        GoTo(1);
        return;
    case 1:
        EndWhenHidden({_user_select_dialog.get()}, Dim::fade, MAIN_MENU);
        return;
    default:
        if (!_user_select_dialog->IsHiding())
            EndWhenShown(_new_user_dialog.get(), NEW_USER);
        return;
    }
}

void CMenuScene::StepShowDeleteUser()
{
    if (SubStep() == 0)
        _delete_user_dialog->SetUserName(_user_select_dialog->GetSelectedUser());
    OpenDialog(*_delete_user_dialog, Dim::stack, DELETE_USER);
}

void CMenuScene::StepDeleteUser()
{
    if (SubStep() == 0) {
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
        DimBelow(*_user_select_dialog); // the list comes back up as the question closes
        GoTo(1);
        return;
    }
    CloseDialogsAfterAFrame({_delete_user_dialog.get()}, Dim::stack, USER_SELECT);
}

void CMenuScene::StepCancelDeleteUser()
{
    CloseStackedDialog(*_delete_user_dialog, *_user_select_dialog, USER_SELECT);
}

void CMenuScene::StepShowAddUser() { OpenDialog(*_add_user_dialog, Dim::stack, ADD_USER); }

void CMenuScene::StepUserAdded()
{
    if (SubStep() == 0) {
        SaveProgress();
        RefreshPlayer();
        GoTo(1);
        return;
    }
    CloseDialogsAfterAFrame({_add_user_dialog.get(), _user_select_dialog.get()}, Dim::fade,
                            MAIN_MENU);
}

void CMenuScene::StepCancelAddUser()
{
    CloseStackedDialog(*_add_user_dialog, *_user_select_dialog, USER_SELECT);
}

void CMenuScene::StepShowUserExists()
{
    OpenDialog(*_user_exists_dialog, Dim::stack, USER_EXISTS);
}

void CMenuScene::StepCloseUserExists()
{
    // The name is typed again where it was.
    if (CloseStackedDialog(*_user_exists_dialog, *_add_user_dialog, ADD_USER))
        _add_user_dialog->TakeKeyboard();
}

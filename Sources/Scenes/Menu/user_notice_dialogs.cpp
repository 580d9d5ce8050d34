/*
 * Four notice dialogs, each built hidden. Each OnControlClick maps its button ids to its Result
 * through ResultOfClick, and any other control keeps _result. The setters fill "ID_TEXT", or the
 * delete text, on the dialog's controls page and choose which of "ID_START_AFRESH" and
 * "ID_USE_BACKUP" show, so the menu calls them before showing a dialog.
 */
#include "Scenes/Menu/user_notice_dialogs.h"

#include "Scenes/Common/control_results.h"
#include "Scenes/Common/dialog_page.h"

#include "gui/controls/label_control.h"
#include "gui/widget/widget_container.h"

// The controls page is looked up once here and kept. The other dialogs look it up on every call.
CDeleteUserDialog::CDeleteUserDialog(const ovra::CXmlNode& node,
                                     ovra::IGuiEventReceiver* receiver)
    : ovra::CGuiDialogEx(node, receiver, ovra::WIDGET_HIDDEN), _page(&DialogControlsPage(*this))
{
}

void CDeleteUserDialog::SetUserName(const std::string& name)
{
    // The player's name is the text's one parameter.
    _page->GetChild<ovra::CGuiLabel>("ID_DELETE_USER_TEXT")->GetLabel().SetParam(name);
}

void CDeleteUserDialog::OnControlClick(ovra::CGuiControl* control)
{
    _result = ResultOfClick(control, {{"ID_OK", RESULT_OK}, {"ID_CANCEL", RESULT_CANCEL}},
                            _result);
}

CUserExistsDialog::CUserExistsDialog(const ovra::CXmlNode& node,
                                     ovra::IGuiEventReceiver* receiver)
    : ovra::CGuiDialogEx(node, receiver, ovra::WIDGET_HIDDEN)
{
}

void CUserExistsDialog::OnControlClick(ovra::CGuiControl* control)
{
    _result = ResultOfClick(control, {{"ID_OK", RESULT_OK}}, _result);
}

CUnreadGameDialog::CUnreadGameDialog(const ovra::CXmlNode& node,
                                     ovra::IGuiEventReceiver* receiver)
    : ovra::CGuiDialogEx(node, receiver, ovra::WIDGET_HIDDEN)
{
}

// One dialog serves three cases, so each setter sets its own alias and both optional buttons. This
// case offers a fresh start and hides the backup.
void CUnreadGameDialog::SetGame(const std::string& player, const std::string& file)
{
    ovra::AWidgetContainer& page = DialogControlsPage(*this);
    ovra::CLabel& text = page.GetChild<ovra::CGuiLabel>("ID_TEXT")->GetLabel();
    text.SetAlias("save_unread_game");
    text.SetParams(player, file);
    page.GetChild("ID_START_AFRESH")->ShowNow();
    page.GetChild("ID_USE_BACKUP")->HideNow();
}

// Nothing of a newer version's file is this build's to start afresh.
void CUnreadGameDialog::SetNewerFile(const std::string& folder, const std::string& kept_as,
                                     bool backup_gone)
{
    ovra::AWidgetContainer& page = DialogControlsPage(*this);
    ovra::CLabel& text = page.GetChild<ovra::CGuiLabel>("ID_TEXT")->GetLabel();
    page.GetChild("ID_START_AFRESH")->HideNow();
    // With no name to keep the newer file under, there is no backup to offer. The text then
    // chooses between the plain notice and the one saying the earlier backup no longer reads.
    if (kept_as.empty()) {
        text.SetAlias(backup_gone ? "save_newer_file_backup_gone" : "save_newer_file");
        text.SetParam(folder);
        page.GetChild("ID_USE_BACKUP")->HideNow();
        return;
    }
    text.SetAlias("save_newer_file_backup");
    // The parameters go in the order kept_as, folder, which the "save_newer_file_backup" text
    // expects.
    text.SetParams(kept_as, folder);
    page.GetChild("ID_USE_BACKUP")->ShowNow();
}

void CUnreadGameDialog::SetMissingLink(const std::string& link, const std::string& target,
                                       bool whole_backup)
{
    ovra::AWidgetContainer& page = DialogControlsPage(*this);
    ovra::CLabel& text = page.GetChild<ovra::CGuiLabel>("ID_TEXT")->GetLabel();
    page.GetChild("ID_START_AFRESH")->HideNow();
    // Link and target are the two parameters in both texts. Only a whole backup brings the backup
    // button.
    text.SetAlias(whole_backup ? "save_link_missing_backup" : "save_link_missing");
    text.SetParams(link, target);
    if (whole_backup)
        page.GetChild("ID_USE_BACKUP")->ShowNow();
    else
        page.GetChild("ID_USE_BACKUP")->HideNow();
}

void CUnreadGameDialog::OnControlClick(ovra::CGuiControl* control)
{
    _result = ResultOfClick(control,
                            {{"ID_QUIT", RESULT_QUIT},
                             {"ID_PLAY_UNSAVED", RESULT_PLAY_UNSAVED},
                             {"ID_START_AFRESH", RESULT_START_AFRESH},
                             {"ID_USE_BACKUP", RESULT_USE_BACKUP}},
                            _result);
}

CMissingPlayersDialog::CMissingPlayersDialog(const ovra::CXmlNode& node,
                                             ovra::IGuiEventReceiver* receiver)
    : ovra::CGuiDialogEx(node, receiver, ovra::WIDGET_HIDDEN)
{
}

void CMissingPlayersDialog::SetPlayers(const std::vector<std::string>& names)
{
    std::string list;
    // Names are joined with ", ", so {"one", "two"} becomes "one, two". An empty list gives an
    // empty parameter.
    for (const std::string& name : names)
        list += (list.empty() ? "" : ", ") + name;
    DialogControlsPage(*this).GetChild<ovra::CGuiLabel>("ID_TEXT")->GetLabel().SetParam(list);
}

void CMissingPlayersDialog::OnControlClick(ovra::CGuiControl* control)
{
    _result = ResultOfClick(
        control, {{"ID_BRING_BACK", RESULT_BRING_BACK}, {"ID_LEAVE_OUT", RESULT_LEAVE_OUT}},
        _result);
}

#include "Scenes/Menu/user_select_dialog.h"

#include "Scenes/Common/control_results.h"
#include "Scenes/Common/dialog_page.h"
#include "Scenes/Common/widget_visibility.h"
#include "User/profile_names.h"

#include "gui/controls/button_group.h"

#include <algorithm>

CUserSelectDialog::CUserSelectDialog(const ovra::CXmlNode& node,
                                     ovra::IGuiEventReceiver* receiver)
    : ovra::CGuiDialogEx(node, receiver, ovra::WIDGET_HIDDEN), _page(&DialogControlsPage(*this))
{
}

ovra::CGuiButtonGroup& CUserSelectDialog::Users() const
{
    return *_page->GetChild<ovra::CGuiButtonGroup>("ID_USERS");
}

void CUserSelectDialog::ClearUsers()
{
    Users().RemoveAll();
    UpdateButtons();
}

void CUserSelectDialog::AddUser(const std::string& name)
{
    Users().AddItem(name);
    UpdateButtons();
}

void CUserSelectDialog::SelectUser(const std::string& name) { Users().SelectByCaption(name); }

bool CUserSelectDialog::HasUser(const std::string& name) const
{
    const auto& items = Users().GetItems();
    return std::any_of(items.begin(), items.end(), [&name](const auto& item) {
        return IsSameProfileName(item.caption, name);
    });
}

std::string CUserSelectDialog::GetSelectedUser() const { return Users().GetSelectedCaption(); }

void CUserSelectDialog::RemoveSelectedUser()
{
    ovra::CGuiButtonGroup& users = Users();
    const uint32_t index = users.GetSelectedIndex();
    if (users.RemoveItem(users.GetSelectedKey()) && !users.GetItems().empty())
        users.Select(std::min<uint32_t>(index, static_cast<uint32_t>(users.GetItems().size() - 1)));
    UpdateButtons();
}

void CUserSelectDialog::UpdateButtons()
{
    const size_t count = Users().GetItems().size();
    SetEnabled(*_page->GetChild("ID_DELETE"), count > 0);
    SetEnabled(*_page->GetChild("ID_OK"), count > 0);
    SetEnabled(*_page->GetChild("ID_NEW"), count < Users().GetMaxItems());
}

void CUserSelectDialog::OnShow()
{
    ovra::CGuiDialogEx::OnShow();
    UpdateButtons();
}

void CUserSelectDialog::OnControlClick(ovra::CGuiControl* control)
{
    _result = ResultOfClick(control,
                            {{"ID_OK", RESULT_OK},
                             {"ID_CANCEL", RESULT_CANCEL},
                             {"ID_DELETE", RESULT_DELETE},
                             {"ID_NEW", RESULT_NEW}},
                            _result);
}

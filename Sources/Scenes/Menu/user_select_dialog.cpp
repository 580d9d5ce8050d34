/*
 * The player list dialog, built around the button group "ID_USERS" on its controls page. Every
 * change to the list (clear, add, select, remove, scroll) ends in UpdateButtons. UpdateButtons
 * enables Delete and OK only while names exist, enables New below the group's maximum, and shows
 * the arrows only when the names outnumber the rows. It then calls FoldEmptyRows, which moves each
 * control from the place recorded at construction so that the card fits the named rows. The wheel
 * over the names and the arrows both scroll the list.
 */
#include "Scenes/Menu/user_select_dialog.h"

#include "Scenes/Common/control_results.h"
#include "Scenes/Common/dialog_page.h"
#include "Scenes/Common/widget_visibility.h"
#include "User/profile_names.h"

#include "core/accessors.h"
#include "gui/controls/base_button.h"
#include "gui/controls/button_group.h"
#include "gui/controls/panel.h"
#include "kernel/input.h"

#include <algorithm>

CUserSelectDialog::CUserSelectDialog(const ovra::CXmlNode& node,
                                     ovra::IGuiEventReceiver* receiver)
    : ovra::CGuiDialogEx(node, receiver, ovra::WIDGET_HIDDEN), _page(&DialogControlsPage(*this))
{
    // Where each control is placed (a centred label's anchor, not its ink) and its size.
    for (const auto& child : _page->GetChildren())
        _described.emplace_back(child.get(),
                                ovra::core::rect(child->GetPosition(), child->GetSize()));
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

void CUserSelectDialog::SelectUser(const std::string& name)
{
    Users().SelectByCaption(name);
    UpdateButtons();
}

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
    // The index is read before removal. After removal the same index holds the next name, or it is
    // clamped to the last one. With 3 names and index 2 removed, min(2, 1) selects index 1.
    const uint32_t index = users.GetSelectedIndex();
    if (users.RemoveItem(users.GetSelectedKey()) && !users.GetItems().empty())
        users.Select(std::min<uint32_t>(index, static_cast<uint32_t>(users.GetItems().size() - 1)));
    UpdateButtons();
}

void CUserSelectDialog::UpdateButtons()
{
    const ovra::CGuiButtonGroup& users = Users();
    const size_t count = users.GetItems().size();
    SetEnabled(*_page->GetChild("ID_DELETE"), count > 0);
    SetEnabled(*_page->GetChild("ID_OK"), count > 0);
    SetEnabled(*_page->GetChild("ID_NEW"), count < users.GetMaxItems());
    // The list scrolls only when the names outnumber the rows the group shows.
    const bool scrolls = count > users.GetRows();
    if (const auto up = _page->FindChild("ID_UP")) {
        SetShownNow(*up, scrolls);
        SetEnabled(*up, users.GetFirstShown() > 0);
    }
    if (const auto down = _page->FindChild("ID_DOWN")) {
        SetShownNow(*down, scrolls);
        // Down stays enabled while names lie below the view. With the first shown at 2, 4 rows and
        // 7 names, 6 < 7, so Down is enabled.
        SetEnabled(*down, scrolls && users.GetFirstShown() + users.GetRows() < count);
    }
    FoldEmptyRows();
}

// The rows without a name close up: what stands above the list comes down and what stands
// below it goes up by half of them each, and the plates round the list shrink by all of them,
// so the card keeps its middle.
void CUserSelectDialog::FoldEmptyRows()
{
    const ovra::CGuiButtonGroup& users = Users();
    // A group with no row count is never folded.
    if (users.GetRows() == ovra::CGuiButtonGroup::kNone)
        return;
    const auto group = std::find_if(_described.begin(), _described.end(),
                                    [&users](const auto& d) { return d.first == &users; });
    if (group == _described.end())
        return;
    const float list_top = group->second.top;
    const float list_bottom = list_top + users.GetStep().y * static_cast<float>(users.GetRows());
    // At least one row is kept for an empty list, and a list that scrolls folds nothing. With 5
    // rows of 40 and 2 names, fold is 120: plates shrink by 120 and move down 60, controls above
    // move down 60, and the rest move up 60.
    const size_t named = std::clamp<size_t>(users.GetItems().size(), 1, users.GetRows());
    const float fold = users.GetStep().y * static_cast<float>(users.GetRows() - named);
    for (const auto& [widget, place] : _described) {
        auto* plate = dynamic_cast<ovra::CGuiPanel*>(widget);
        // A plate is a panel spanning the whole list from top to bottom. The group itself, whose
        // top equals list_top, takes the other branch and moves down by half the fold.
        if (plate && place.top <= list_top && place.bottom >= list_bottom) {
            plate->SetPosition(place.left, place.top + fold / 2);
            plate->Resize(place.GetWidth(), place.GetHeight() - fold);
        } else {
            widget->SetPosition(place.left,
                                place.top + (place.top <= list_top ? fold : -fold) / 2);
        }
    }
}

void CUserSelectDialog::Scroll(int rows)
{
    ovra::CGuiButtonGroup& users = Users();
    // Only the lower end is clamped here, at row 0.
    users.ScrollTo(
        static_cast<uint32_t>(std::max(0, static_cast<int>(users.GetFirstShown()) + rows)));
    UpdateButtons();
}

bool CUserSelectDialog::IsPointerOverNames() const
{
    const auto& items = Users().GetItems();
    // The pointer counts as over the names when any name's button is hovered.
    return std::any_of(items.begin(), items.end(),
                       [](const auto& item) { return item.button->IsHovered(); });
}

void CUserSelectDialog::OnShow()
{
    ovra::CGuiDialogEx::OnShow();
    UpdateButtons();
}

bool CUserSelectDialog::UpdateAfterChildren(float)
{
    // The wheel turned up (a positive step) brings the names above into view.
    if (GetShowState() == ovra::WIDGET_SHOWN && ovra::kernel::mouse.IsValid())
        if (const int wheel = ovra::kernel::mouse->GetWheel(); wheel != 0 && IsPointerOverNames())
            Scroll(-wheel);
    return true;
}

void CUserSelectDialog::OnControlClick(ovra::CGuiControl* control)
{
    // Arrow clicks scroll the list and then pass through ResultOfClick, which keeps _result
    // because their ids are not mapped.
    if (control && control->GetId() == "ID_UP")
        Scroll(-1);
    else if (control && control->GetId() == "ID_DOWN")
        Scroll(1);
    _result = ResultOfClick(control,
                            {{"ID_OK", RESULT_OK},
                             {"ID_CANCEL", RESULT_CANCEL},
                             {"ID_DELETE", RESULT_DELETE},
                             {"ID_NEW", RESULT_NEW}},
                            _result);
}

#pragma once

#include "gui/widget/gui_dialog_ex.h"

#include "core/geometry.h"

#include <string>
#include <utility>
#include <vector>

namespace ovra {
class CGuiButtonGroup;
}

// The list of players: choose one, delete one or make a new one. The list is a button group
// of the names, one of them selected; the dialog only reports, the menu changes the profiles.
// The card is as tall as the names it shows: rows the group could show but has no name for
// are folded away. Past the group's rows the list scrolls, by its arrows ("ID_UP", "ID_DOWN")
// or the wheel over the names.
class CUserSelectDialog : public ovra::CGuiDialogEx {
public:
    enum Result { RESULT_OK = 2, RESULT_CANCEL = 3, RESULT_DELETE = 4, RESULT_NEW = 5 };

    // Built hidden.
    explicit CUserSelectDialog(const ovra::CXmlNode& node,
                               ovra::IGuiEventReceiver* receiver = nullptr);

    void ClearUsers();
    void AddUser(const std::string& name);
    void SelectUser(const std::string& name);
    // Names are compared as the profiles compare them, without their end blanks.
    bool HasUser(const std::string& name) const;
    // Empty when none is selected.
    std::string GetSelectedUser() const;
    // The name that takes the removed one's place in the list is selected, so that a choice is
    // always at hand while the list is not empty.
    void RemoveSelectedUser();

    void OnShow() override;
    bool UpdateAfterChildren(float dt) override;
    void OnControlClick(ovra::CGuiControl* control) override;

private:
    void UpdateButtons();
    void FoldEmptyRows();
    void Scroll(int rows);
    bool IsPointerOverNames() const;
    ovra::CGuiButtonGroup& Users() const;

    ovra::AWidgetContainer* _page; // the dialog's own or one of its children
    // Each control of the card where its description puts it, the list at its full height.
    std::vector<std::pair<ovra::AWidget*, ovra::core::rect>> _described;
};

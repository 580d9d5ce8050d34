#pragma once

#include "gui/widget/gui_dialog_ex.h"

#include <string>

// The question before a player is deleted, naming the player.
class CDeleteUserDialog : public ovra::CGuiDialogEx {
public:
    enum Result { RESULT_OK = 2, RESULT_CANCEL = 3 };

    // Built hidden.
    explicit CDeleteUserDialog(const ovra::CXmlNode& node,
                               ovra::IGuiEventReceiver* receiver = nullptr);

    void SetUserName(const std::string& name);
    void OnControlClick(ovra::CGuiControl* control) override;

private:
    ovra::AWidgetContainer* _page; // the dialog's own or one of its children
};

// The notice that the name entered is another player's.
class CUserExistsDialog : public ovra::CGuiDialogEx {
public:
    enum Result { RESULT_OK = 2 };

    // Built hidden.
    explicit CUserExistsDialog(const ovra::CXmlNode& node,
                               ovra::IGuiEventReceiver* receiver = nullptr);

    void OnControlClick(ovra::CGuiControl* control) override;
};

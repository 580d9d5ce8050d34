#pragma once

#include "Scenes/Common/refused_input_warning.h"

#include "gui/widget/gui_dialog_ex.h"

#include <cstdint>
#include <string>

namespace ovra {
class CGuiTextEdit;
}

// The entry of a new player's name, under the game's name rules: no blank first, never two
// blanks in a row, no name another player has (compared without end blanks). A refused
// character sounds and shows a warning for a while; a taken name shows its own warning and
// keeps the name from being confirmed. The edit opens with a suggested name that the first
// keystroke replaces.
class CAddUserDialog : public ovra::CGuiDialogEx {
public:
    enum Result { RESULT_OK = 2, RESULT_CANCEL = 3 };

    // Built hidden.
    explicit CAddUserDialog(const ovra::CXmlNode& node, ovra::IGuiEventReceiver* receiver = nullptr);

    // The name typed, without the blanks at its ends: the form in which profiles keep it.
    std::string GetUserName() const;
    // Gives the name field the keyboard, as the dialog does when it opens: a dialog shown
    // over this one took it away.
    void TakeKeyboard();

    void OnShow() override;
    bool UpdateAfterChildren(float dt) override;
    void OnControlClick(ovra::CGuiControl* control) override;
    void OnEditRejected(ovra::CGuiTextEdit* edit) override;
    void OnEditChanged(ovra::CGuiTextEdit* edit) override;
    void OnEditFinished(ovra::CGuiTextEdit* edit) override;

private:
    ovra::CGuiTextEdit& Edit() const;
    void ApplyBlankRules(ovra::CGuiTextEdit& edit) const;
    void ShowNameExists(bool shown) const;
    ovra::AWidget* Warning() const;

    CRefusedInputWarning _warning;
    std::string _default_name;
    bool _default_name_shown = false;
    bool _name_exists = false;
    ovra::AWidgetContainer* _page; // the dialog's own or one of its children
};

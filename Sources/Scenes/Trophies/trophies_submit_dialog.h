#pragma once

#include "Scenes/Common/refused_input_warning.h"

#include "gui/widget/gui_dialog_ex.h"

#include <map>
#include <string>

namespace ovra {
class CGuiTextEdit;
}

// The aliases of an error's title and explanation, by error name ("TOOMANYLOGINS", ...).
struct TrophyErrorStrings {
    std::string string;
    std::string description_string;
};
using TrophyErrorStringMap = std::map<std::string, TrophyErrorStrings>;

// The title and explanation of the error into the container's labels "ID_ERROR" and
// "ID_ERROR_DESC", through the locale; "UNKNOWN ERROR" and "Check your connection" for a name
// the strings do not hold.
void ShowTrophyErrorTexts(ovra::AWidgetContainer& container, const TrophyErrorStringMap* strings,
                          const std::string& error_name);

enum TrophySubmitState : int { SUBMIT_NONE = 0, SUBMIT_SENDING = 1, SUBMIT_ERROR = 2 };

// Asks for the login and password of the player's account at the trophy service and whether
// to remember them, and shows how the submission goes: its "ID_SEND_STATE" pages "NONE",
// "SENDING" (an animation) and "ERROR" (a title and an explanation). Answers through its result
// code: 2 send, 1 back (or Escape), 4 open the registration page. Both edits take ASCII only:
// the service's transport carries nothing else.
class CTrophiesSubmitDialog : public ovra::CGuiDialogEx {
public:
    enum Result { RESULT_BACK = 1, RESULT_SEND = 2, RESULT_REGISTER = 4 };

    // Built hidden; the error strings are the trophy room's.
    CTrophiesSubmitDialog(const ovra::CXmlNode& node, const TrophyErrorStringMap* error_strings);

    // Nothing at all without an "ID_SEND_STATE" page control; the error name counts only for
    // SUBMIT_ERROR.
    void SetState(int state, const std::string& error_name);
    void Open(const std::string& login, const std::string& password, bool remember);
    std::string GetLogin() const;
    std::string GetPassword() const;
    bool IsRememberChecked() const;
    void UpdateSendButton();
    void FocusLogin();
    int GetState() const { return _state; }

    void OnShow() override;
    bool UpdateAfterChildren(float dt) override;
    void OnControlClick(ovra::CGuiControl* control) override;
    void OnEditRejected(ovra::CGuiTextEdit* edit) override;
    void OnEditChanged(ovra::CGuiTextEdit* edit) override;
    void OnEditFinished(ovra::CGuiTextEdit* edit) override;

private:
    ovra::CGuiTextEdit& Edit(const char* id) const;
    void SetInputsEnabled(bool enabled);

    CRefusedInputWarning _warning;
    const TrophyErrorStringMap* _error_strings;
    int _state = SUBMIT_NONE;
    std::string _focused_edit;
};

// A message with one way out: "ID_BACK" answers 1.
class CMessageDialog : public ovra::CGuiDialogEx {
public:
    explicit CMessageDialog(const ovra::CXmlNode& node);
    void OnControlClick(ovra::CGuiControl* control) override;
};

// A submission went through: "ID_VIEW_PROFILE" answers 4, "ID_BACK" 2.
class CSubmitSuccededDialog : public CMessageDialog {
public:
    explicit CSubmitSuccededDialog(const ovra::CXmlNode& node);
    void OnControlClick(ovra::CGuiControl* control) override;
};

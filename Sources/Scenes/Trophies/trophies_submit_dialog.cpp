/*
 * Runs the account dialog of the trophy service and two message dialogs, each reporting through
 * _result. Every change in an edit is filtered down to ASCII, and the send button is re-checked on
 * each change, opening and state switch. SetState picks the "ID_SEND_STATE" page, enables or
 * disables the inputs and moves the focus, while UpdateAfterChildren keeps typing in the edit that
 * last had it. ShowTrophyErrorTexts fills the error labels of this dialog's "ERROR" page.
 */
#include "Scenes/Trophies/trophies_submit_dialog.h"

#include "Scenes/Common/control_results.h"
#include "Scenes/Common/widget_visibility.h"

#include "core/accessors.h"
#include "core/variant.h"
#include "engine/locale.h"
#include "gui/controls/check_box.h"
#include "gui/controls/image.h"
#include "gui/controls/label_control.h"
#include "gui/controls/page_control.h"
#include "gui/controls/text_edit.h"
#include "kernel/input.h"
#include "objects/label.h"

#include <algorithm>

namespace {

constexpr const char* login_id = "ID_LOGIN";
constexpr const char* password_id = "ID_PASSWORD";

// True for empty text as well.
bool is_ascii(const std::string& text)
{
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Each byte from 0x80 up is dropped, so a multi-byte UTF-8 character goes whole: "café" becomes
// "caf".
std::string without_non_ascii(std::string text)
{
    text.erase(std::remove_if(text.begin(), text.end(),
                              [](char c) { return static_cast<unsigned char>(c) >= 0x80; }),
               text.end());
    return text;
}

// Without a locale the alias itself is shown.
std::string locale_text(const std::string& alias)
{
    return ovra::engine::locale.IsValid() ? ovra::engine::locale->GetText(alias) : alias;
}

void set_label_text(ovra::AWidgetContainer& page, const char* id, const std::string& text)
{
    page.GetChild<ovra::CGuiLabel>(id)->GetLabel().SetParam(ovra::core::variant(text));
}

} // namespace

// With no string map, or a name it lacks, the English fallback texts are used without going
// through the locale.
void ShowTrophyErrorTexts(ovra::AWidgetContainer& container, const TrophyErrorStringMap* strings,
                          const std::string& error_name)
{
    const TrophyErrorStrings* found = nullptr;
    if (strings) {
        const auto entry = strings->find(error_name);
        if (entry != strings->end())
            found = &entry->second;
    }
    set_label_text(container, "ID_ERROR",
                   found ? locale_text(found->string) : std::string("UNKNOWN ERROR"));
    set_label_text(container, "ID_ERROR_DESC",
                   found ? locale_text(found->description_string)
                         : std::string("Check your connection"));
}

CTrophiesSubmitDialog::CTrophiesSubmitDialog(const ovra::CXmlNode& node,
                                             const TrophyErrorStringMap* error_strings)
    : CGuiDialogEx(node, nullptr, ovra::WIDGET_HIDDEN), _warning(node),
      _error_strings(error_strings)
{
}

ovra::CGuiTextEdit& CTrophiesSubmitDialog::Edit(const char* id) const
{
    return *GetChild<ovra::CGuiTextEdit>(id);
}

std::string CTrophiesSubmitDialog::GetLogin() const { return Edit(login_id).GetText(); }

std::string CTrophiesSubmitDialog::GetPassword() const { return Edit(password_id).GetText(); }

bool CTrophiesSubmitDialog::IsRememberChecked() const
{
    return GetChild<ovra::CGuiCheckBox>("ID_REMEMBER")->IsChecked();
}

void CTrophiesSubmitDialog::Open(const std::string& login, const std::string& password,
                                 bool remember)
{
    // Each edit is given the text both ways, so the remembered login and password show as already
    // typed.
    for (const auto& [id, text] : {std::pair{login_id, &login}, {password_id, &password}}) {
        Edit(id).SetText(*text);
        Edit(id).SetEditedText(*text);
    }
    GetChild<ovra::CGuiCheckBox>("ID_REMEMBER")->SetChecked(remember);
    Show();
    // Called after filling the edits, so the button matches the values given.
    UpdateSendButton();
}

void CTrophiesSubmitDialog::UpdateSendButton()
{
    // Send is possible only with both fields filled and no submission in progress.
    SetEnabled(*GetChild("ID_SEND"),
               !GetLogin().empty() && !GetPassword().empty() && _state != SUBMIT_SENDING);
}

void CTrophiesSubmitDialog::FocusLogin()
{
    Edit(login_id).SetFocus();
    // An empty _focused_edit lets UpdateAfterChildren adopt whatever child holds the focus next.
    _focused_edit.clear();
}

void CTrophiesSubmitDialog::SetInputsEnabled(bool enabled)
{
    for (const char* id : {login_id, password_id, "ID_REMEMBER"})
        SetEnabled(*GetChild(id), enabled);
}

void CTrophiesSubmitDialog::SetState(int state, const std::string& error_name)
{
    const auto pages = FindChild<ovra::CGuiPageControl>("ID_SEND_STATE");
    if (!pages)
        return;
    // The state is stored before UpdateSendButton so the button reads the new one: SENDING
    // disables it.
    _state = state;
    UpdateSendButton();
    switch (state) {
    case SUBMIT_NONE:
        pages->SetPageByName("NONE");
        SetInputsEnabled(true);
        FocusLogin();
        break;
    case SUBMIT_SENDING: {
        pages->SetPageByName("SENDING");
        // The animation is stopped before playing, so each send shows it again from its start.
        const auto animation = pages->GetCurrentPage()->GetChild<ovra::CGuiImage>("ID_SENDING_ANI");
        animation->StopAnimation();
        animation->PlayAnimation();
        SetInputsEnabled(false);
        break;
    }
    case SUBMIT_ERROR:
        SetInputsEnabled(true);
        FocusLogin();
        pages->SetPageByName("ERROR");
        ShowTrophyErrorTexts(*pages->GetCurrentPage(), _error_strings, error_name);
        break;
    default:
        break;
    }
}

void CTrophiesSubmitDialog::OnShow()
{
    CGuiDialogEx::OnShow();
    FocusLogin();
    _warning.Hide(FindChild("ID_PRESS_INVALID_SYMBOL").get());
}

// Typing stays in the edit that had it when a button takes the focus.
bool CTrophiesSubmitDialog::UpdateAfterChildren(float)
{
    // Clicking "ID_SEND" after typing in the password edit hands the focus back to the password
    // edit on the next update.
    if (const ovra::AWidget* focused = GetFocusedChild()) {
        const std::string& id = focused->GetId();
        if (id == login_id || id == password_id || _focused_edit.empty())
            _focused_edit = id;
        else if (const child_ptr edit = FindChild(_focused_edit))
            edit->SetFocus();
    }
    // Escape answers back only while the dialog is fully shown.
    if (GetShowState() == ovra::WIDGET_SHOWN && ovra::kernel::keyboard.IsValid() &&
        ovra::kernel::keyboard->IsPressed(ovra::KEY_ESCAPE))
        _result = RESULT_BACK;
    _warning.Update(FindChild("ID_PRESS_INVALID_SYMBOL").get());
    return true;
}

void CTrophiesSubmitDialog::OnControlClick(ovra::CGuiControl* control)
{
    // The clicked control's id picks one of these result codes.
    _result = ResultOfClick(control,
                            {{"ID_SEND", RESULT_SEND},
                             {"ID_BACK", RESULT_BACK},
                             {"ID_REGISTER", RESULT_REGISTER}},
                            _result);
    // Back also returns the focus to the login edit, ready for the next opening.
    if (control && control->GetId() == "ID_BACK")
        FocusLogin();
}

void CTrophiesSubmitDialog::OnEditRejected(ovra::CGuiTextEdit*)
{
    _warning.OnRefused(FindChild("ID_PRESS_INVALID_SYMBOL").get());
}

void CTrophiesSubmitDialog::OnEditChanged(ovra::CGuiTextEdit* edit)
{
    // Text with any non-ASCII byte is replaced by its ASCII part, and the refused-input warning is
    // shown.
    if (edit && !is_ascii(edit->GetText())) {
        edit->SetEditedText(without_non_ascii(edit->GetText()));
        OnEditRejected(edit);
    }
    UpdateSendButton();
}

void CTrophiesSubmitDialog::OnEditFinished(ovra::CGuiTextEdit* edit)
{
    UpdateSendButton();
    if (!edit)
        return;
    // Finishing the login edit moves on to the password; finishing the password sends at once, but
    // only with a login typed.
    if (edit->GetId() == login_id)
        Edit(password_id).SetFocus();
    else if (edit->GetId() == password_id && !GetLogin().empty())
        _result = RESULT_SEND;
}

CMessageDialog::CMessageDialog(const ovra::CXmlNode& node)
    : CGuiDialogEx(node, nullptr, ovra::WIDGET_HIDDEN)
{
}

void CMessageDialog::OnControlClick(ovra::CGuiControl* control)
{
    _result = ResultOfClick(control, {{"ID_BACK", 1}}, _result);
}

CSubmitSuccededDialog::CSubmitSuccededDialog(const ovra::CXmlNode& node) : CMessageDialog(node) {}

void CSubmitSuccededDialog::OnControlClick(ovra::CGuiControl* control)
{
    _result = ResultOfClick(control, {{"ID_VIEW_PROFILE", 4}, {"ID_BACK", 2}}, _result);
}

/*
 * A dialog for entering a new player's name, prefilled with a localized suggestion. OnShow resets
 * the name field, the warnings and the OK button. Each edit change replaces the suggestion on the
 * first keystroke, applies the blank rules and checks the name against existing profiles. OK is
 * enabled only for a free, non-empty trimmed name. UpdateAfterChildren keeps the keyboard on the
 * name field, turns Escape into a cancel and brings the name-exists notice back after the
 * invalid-symbol warning. The outcome is left in _result by Enter, a click on OK or Cancel, or
 * Escape.
 */
#include "Scenes/Menu/add_user_dialog.h"

#include "Scenes/Common/control_results.h"
#include "Scenes/Common/dialog_page.h"
#include "Scenes/Common/widget_visibility.h"
#include "User/profile_names.h"
#include "User/profiles.h"
#include "depot_providers.h"

#include "core/accessors.h"
#include "core/strings.h"
#include "engine/locale.h"
#include "gui/controls/text_edit.h"
#include "kernel/input.h"

#include <vector>

namespace {

// Compared against the code points that utf8_at returns.
constexpr uint32_t blank = ' ';

std::string LastCharacter(const std::string& text)
{
    std::string last;
    // This takes the last code point, not the last byte, so a multi-byte character stays whole;
    // empty text gives an empty result.
    if (const uint32_t length = ovra::core::utf8_length(text))
        ovra::core::utf8_append(last, ovra::core::utf8_at(text, length - 1));
    return last;
}

bool IsNameTaken(const std::string& name)
{
    const CUserProfiles* profiles = user_profiles_holder.Get();
    // Without a profile holder, no name counts as taken.
    if (!profiles)
        return false;
    std::vector<std::string> names;
    profiles->GetUserNames(names);
    return HasProfileName(names, name);
}

} // namespace

CAddUserDialog::CAddUserDialog(const ovra::CXmlNode& node, ovra::IGuiEventReceiver* receiver)
    : ovra::CGuiDialogEx(node, receiver, ovra::WIDGET_HIDDEN),
      _warning(node),
      _page(&DialogControlsPage(*this))
{
    const std::string default_name_id = node.GetString("default_player_name_id");
    // With no id or no locale the suggestion stays empty, and OK starts disabled.
    if (!default_name_id.empty() && ovra::engine::locale.IsValid())
        _default_name = ovra::engine::locale->GetText(default_name_id);
}

ovra::CGuiTextEdit& CAddUserDialog::Edit() const
{
    return *_page->GetChild<ovra::CGuiTextEdit>("ID_USER_NAME");
}

std::string CAddUserDialog::GetUserName() const { return TrimmedProfileName(Edit().GetText()); }

void CAddUserDialog::TakeKeyboard() { Edit().SetFocus(); }

void CAddUserDialog::OnShow()
{
    ovra::CGuiDialogEx::OnShow();
    ovra::CGuiTextEdit& edit = Edit();
    edit.SetText("");
    edit.SetEditedText(_default_name);
    TakeKeyboard();
    // The flag is set only when a suggestion is actually shown.
    _default_name_shown = !_default_name.empty();
    _warning.Hide(Warning());
    _name_exists = false;
    ShowNameExists(false);
    // The suggestion is not checked against the players: confirming a taken one is told by
    // the menu.
    SetEnabled(*_page->GetChild("ID_OK"), !_default_name.empty());
}

void CAddUserDialog::ShowNameExists(bool shown) const
{
    if (const auto warning = _page->FindChild("ID_NAME_ALREADY_EXIST"))
        SetShownNow(*warning, shown);
}

void CAddUserDialog::OnEditChanged(ovra::CGuiTextEdit* edit)
{
    if (!edit)
        return;
    if (_default_name_shown) {
        // The first keystroke replaces the suggestion: a deletion clears it, a character
        // stands alone.
        const bool deleted =
            ovra::core::utf8_length(edit->GetText()) < ovra::core::utf8_length(_default_name);
        edit->SetEditedText(deleted ? std::string() : LastCharacter(edit->GetText()));
        _default_name_shown = false;
    }
    ApplyBlankRules(*edit);
    _name_exists = IsNameTaken(edit->GetText());
    // While the invalid-symbol warning shows, the name-exists notice stays hidden;
    // UpdateAfterChildren restores it when the warning ends.
    if (!_warning.IsShown())
        ShowNameExists(_name_exists);
    SetEnabled(*_page->GetChild("ID_OK"),
               !_name_exists && !TrimmedProfileName(edit->GetText()).empty());
}

// Characters are only ever added at the end, so a name that never ends in two blanks never
// holds two in a row.
void CAddUserDialog::ApplyBlankRules(ovra::CGuiTextEdit& edit) const
{
    std::string text = edit.GetText();
    const uint32_t length = ovra::core::utf8_length(text);
    // A lone leading blank is removed: " " becomes "".
    if (length == 1 && ovra::core::utf8_at(text, 0) == blank) {
        edit.SetEditedText("");
    } else if (length >= 2 && ovra::core::utf8_at(text, length - 1) == blank &&
               ovra::core::utf8_at(text, length - 2) == blank) {
        // A second blank in a row is dropped: "ab  " becomes "ab ".
        ovra::core::utf8_pop_back(text);
        edit.SetEditedText(text);
    }
}

ovra::AWidget* CAddUserDialog::Warning() const
{
    return _page->GetChild("ID_PRESS_INVALID_SYMBOL").get();
}

void CAddUserDialog::OnEditRejected(ovra::CGuiTextEdit*)
{
    // When OnRefused returns true, the name-exists notice is hidden.
    if (_warning.OnRefused(Warning()))
        ShowNameExists(false);
}

bool CAddUserDialog::UpdateAfterChildren(float)
{
    // While the dialog has the keyboard the name field keeps it: another control may have taken
    // it, or an Enter that confirmed nothing (a taken name) ended the field's edit.
    const ovra::AWidget* focused = _page->GetFocusedChild();
    // Focus is taken back if another child has it, or if none has it while the page is focused.
    if (focused ? focused->GetId() != "ID_USER_NAME" : _page->IsFocused())
        Edit().SetFocus();
    // Escape counts only while the dialog is shown and has a Cancel button.
    if (GetShowState() == ovra::WIDGET_SHOWN && ovra::kernel::keyboard.IsValid() &&
        ovra::kernel::keyboard->IsPressed(ovra::KEY_ESCAPE) && _page->FindChild("ID_CANCEL"))
        _result = RESULT_CANCEL;
    if (_warning.Update(Warning()))
        ShowNameExists(_name_exists);
    return true;
}

void CAddUserDialog::OnEditFinished(ovra::CGuiTextEdit* edit)
{
    // Enter does nothing while OK is disabled, i.e. for an empty or taken name.
    if (!edit || !_page->GetChild("ID_OK")->IsEnabled())
        return;
    std::string text = edit->GetText();
    // The blank rules leave at most one trailing blank, so one pop is enough: "Ann " becomes
    // "Ann".
    if (!text.empty() && text.back() == ' ') {
        text.pop_back();
        edit->SetEditedText(text);
    }
    _result = RESULT_OK;
}

void CAddUserDialog::OnControlClick(ovra::CGuiControl* control)
{
    if (control && control->GetId() == "ID_USER_NAME") {
        // Clicking the field while the suggestion shows clears it, and rerunning the change logic
        // then disables OK for the empty name.
        if (_default_name_shown) {
            Edit().SetEditedText("");
            OnEditChanged(&Edit());
        }
        return;
    }
    // Any click other than on the name field is mapped through the OK/Cancel table.
    _result = ResultOfClick(control, {{"ID_OK", RESULT_OK}, {"ID_CANCEL", RESULT_CANCEL}},
                            _result);
}

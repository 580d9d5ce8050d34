// The trophy room's submission of the player's trophies to the trophy service: its buttons,
// the submission dialogs, the checks before sending, the sender's result and the glare that
// invites the player to submit.
#include "Scenes/Trophies/trophy_room_dialog.h"

#include "Scenes/Common/widget_visibility.h"
#include "Scenes/Trophies/trophy_payload.h"
#include "User/user.h"
#include "depot_providers.h"
#include "screen_fader.h"

#include "core/accessors.h"
#include "engine/values.h"
#include "gui/controls/emitter_control.h"
#include "gui/controls/page_control.h"
#include "os/os_run.h"

#include <algorithm>
#include <array>
#include <optional>

namespace {

constexpr int submit_dim = 135;
constexpr float send_timeout = 10.0f;

std::string value_text(const char* name)
{
    return ovra::engine::values.IsValid() ? ovra::engine::values->GetString(name, "") : "";
}

void open_web_address(const std::string& address)
{
    // The opener takes http and https addresses only.
    if (ovra::os::run.IsValid())
        ovra::os::run->Open(address.c_str());
}

bool contains(const std::vector<std::string>& logins, const std::string& login)
{
    return std::find(logins.begin(), logins.end(), login) != logins.end();
}

} // namespace

std::string TrophyResultName(int code)
{
    // Indexed by the sender's result code, from 0 for SUCCESS to 8 for TIMEOUT; a negative code or
    // one of 9 and above gives an empty name.
    static constexpr std::array<const char*, 9> names = {
        "SUCCESS",     "NEEDAUTHENTICATION", "WRONGPASSWORD", "NOCONNECTION", "NOTACCEPTED",
        "INVALIDDATA", "SOCKETNOTCREATED",   "SYSTEMERROR",   "TIMEOUT"};
    return code >= 0 && code < static_cast<int>(names.size()) ? names[static_cast<size_t>(code)]
                                                              : std::string();
}

std::string UrlEncode(const std::string& text)
{
    // Lower-case hex: "a b/é" in UTF-8 becomes "a+b%2f%c3%a9".
    static constexpr char digits[] = "0123456789abcdef";
    std::string encoded;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
            (byte >= '0' && byte <= '9') || byte == '-' || byte == '_' || byte == '.' ||
            byte == '~') {
            encoded += c;
        } else if (byte == ' ') {
            encoded += '+';
        } else {
            encoded += '%';
            encoded += digits[byte >> 4];
            encoded += digits[byte & 0x0F];
        }
    }
    return encoded;
}

void CTrophyRoomDialog::OnControlClick(ovra::CGuiControl* control)
{
    if (!control)
        return;
    const std::string& id = control->GetId();
    // The host reads this result and takes the player out of the room.
    if (id == "ID_BACK")
        _result = RESULT_BACK;
    else if (id == "ID_VIEW_PROFILE")
        OpenProfile(false);
    else if (id == "ID_SUBMIT")
        OpenSubmitDialog();
}

void CTrophyRoomDialog::OpenSubmitDialog()
{
    const CUser* user = user_holder.Get();
    if (!SendsTrophies() || !user)
        return;
    _submit_fader->FadeTo(submit_dim);
    // A player with no remembered login gets the dialog that offers registration; one with a login
    // gets the other.
    _current_submit_dialog =
        user->_trophies_send_login.empty() ? _submit_dialog : _submit_no_register_dialog;
    // While a send runs, the dialog reopens with what it already holds and keeps showing the
    // sending state.
    if (_sender.GetState() == CTrophySender::SENDING) {
        _current_submit_dialog->SetState(SUBMIT_SENDING, "");
        _current_submit_dialog->Open(_current_submit_dialog->GetLogin(),
                                     _current_submit_dialog->GetPassword(),
                                     _current_submit_dialog->IsRememberChecked());
        return;
    }
    // The remembered password comes from the secret service, which may be slow: the dialog
    // opens without it, and it fills the field when it comes.
    const std::string& reference = user->_trophies_send_password;
    _current_submit_dialog->SetState(SUBMIT_NONE, "");
    // Remember starts checked by the setting's default, or when both a login and a password
    // reference are remembered.
    _current_submit_dialog->Open(user->_trophies_send_login, "",
                                 _remember_login_pass_by_default ||
                                     (!user->_trophies_send_login.empty() && !reference.empty()));
    if (!reference.empty())
        _passwords.LookUp(reference);
}

void CTrophyRoomDialog::UpdateViewProfileButton()
{
    const CUser* user = user_holder.Get();
    const auto page = Buttons()->GetPage("SEND_TROPHIES");
    // Without a send page, as when the room offers no submission, there is no button to change.
    if (!page)
        return;
    if (const auto button = page->FindChild("ID_VIEW_PROFILE"))
        SetEnabled(*button, user && !user->_trophies_send_login.empty());
}

// The login goes into the address percent-encoded, in place of its "%s"; the address is never
// used as a format.
void CTrophyRoomDialog::OpenProfile(bool from_dialog)
{
    const CUser* user = user_holder.Get();
    std::string login;
    if (from_dialog && _current_submit_dialog)
        login = _current_submit_dialog->GetLogin();
    else if (user)
        login = user->_trophies_send_login;
    std::string address = _profile_url;
    // Only the first "%s" is replaced; an address without one opens as configured.
    const size_t slot = address.find("%s");
    if (slot != std::string::npos)
        address.replace(slot, 2, UrlEncode(login));
    open_web_address(address);
}

bool CTrophyRoomDialog::UpdateAfterChildren(float)
{
    if (!SendsTrophies())
        return true;
    // Password answers come first, then the sender's result and the glare. Dialog results come
    // last, so a send they start is seen on a later frame.
    TakePasswordAnswers();
    TakeSenderResult();
    // The timer re-arms itself, so the glare repeats every period until a success stops it.
    if (_glare_timer.IsExpired()) {
        Buttons()->GetCurrentPage()->GetChild<ovra::CGuiEmitter>("ID_GLARE_SUBMIT")->Start(false);
        _glare_timer.Start(_glare_submit_button_period);
    }
    TakeDialogResults();
    return true;
}

void CTrophyRoomDialog::TakeSenderResult()
{
    // Nothing happens until the sender is done and a dialog is open. Setting it back to IDLE means
    // each result is taken once.
    if (_sender.GetState() != CTrophySender::DONE || !_current_submit_dialog)
        return;
    const int code = _sender.GetCode();
    _sender.SetState(CTrophySender::IDLE);
    CTrophiesSubmitDialog& dialog = *_current_submit_dialog;
    if (code != SUCCESS) {
        // The error is shown only over a visible dialog; either way the dialog returns to its
        // ready state.
        if (dialog.IsVisible()) {
            ShowTrophyErrorTexts(*_error_dialog, &_error_strings, TrophyResultName(code));
            _error_dialog->Show();
        }
        dialog.SetState(SUBMIT_NONE, "");
        return;
    }
    if (dialog.IsVisible())
        _succeeded_dialog->Show();
    // A success ends the glare, now and in the save.
    _glare_timer.Stop();
    _saved._glare_submit_button = false;
    const std::string login = dialog.GetLogin();
    // A login goes into the sent list once, however often it succeeds.
    if (!contains(_saved._sent_logins, login))
        _saved._sent_logins.push_back(login);
    if (CUser* user = user_holder.Get()) {
        const bool remember = dialog.IsRememberChecked();
        // Without remember, the stored login is cleared and an empty password is handed to Keep.
        user->_trophies_send_login = remember ? login : std::string();
        // The reference becomes the player's when the secret service has kept the password.
        _passwords.Keep(remember ? dialog.GetPassword() : std::string(),
                        user->_trophies_send_password);
        // Tags the player the kept reference belongs to, so an answer that arrives after a change
        // of player is not given to someone else.
        _password_kept_for = user->_uuid;
    }
    UpdateViewProfileButton();
}

// A password looked up fills the dialog's field while the player has typed none there; a
// reference kept goes to the player it was kept for.
void CTrophyRoomDialog::TakePasswordAnswers()
{
    // Every waiting answer is drained each frame.
    while (const std::optional<CTrophyPasswordKeeper::Answer> answer = _passwords.TakeAnswer()) {
        if (answer->kind == CTrophyPasswordKeeper::Answer::KEPT) {
            CUser* user = user_holder.Get();
            if (user && user->_uuid == _password_kept_for)
                user->_trophies_send_password = answer->text;
            continue;
        }
        CTrophiesSubmitDialog* dialog = _current_submit_dialog.get();
        // Fills the field only while the dialog is visible, not sending, and still empty, so a
        // typed password is never overwritten.
        if (dialog && dialog->IsVisible() && dialog->GetState() == SUBMIT_NONE &&
            dialog->GetPassword().empty() && !answer->text.empty())
            dialog->Open(dialog->GetLogin(), answer->text, dialog->IsRememberChecked());
    }
}

void CTrophyRoomDialog::TakeDialogResults()
{
    if (_error_dialog->IsVisible()) {
        // Read and reset to 0 together, so each press is acted on once.
        const int result = std::exchange(_error_dialog->_result, 0);
        if (result == 1)
            _error_dialog->Hide();
    }
    // Result 2 closes both dialogs and lifts the dim; result 4 opens the profile for the login
    // typed in the dialog.
    switch (std::exchange(_succeeded_dialog->_result, 0)) {
    case 2:
        _succeeded_dialog->Hide();
        if (_current_submit_dialog)
            _current_submit_dialog->Hide();
        _submit_fader->FadeTo(0);
        break;
    case 4:
        OpenProfile(true);
        break;
    default:
        break;
    }
    if (!_current_submit_dialog)
        return;
    // Reset to 0 as it is read, so a button press starts at most one action.
    switch (std::exchange(_current_submit_dialog->_result, 0)) {
    case CTrophiesSubmitDialog::RESULT_BACK:
        _current_submit_dialog->Hide();
        _submit_fader->FadeTo(0);
        break;
    case CTrophiesSubmitDialog::RESULT_SEND:
        SendTrophies();
        break;
    case CTrophiesSubmitDialog::RESULT_REGISTER:
        open_web_address(_register_url);
        break;
    default:
        break;
    }
}

// A login that submitted before is always taken; a new one only while fewer than the limit
// have.
void CTrophyRoomDialog::SendTrophies()
{
    const CUser* user = user_holder.Get();
    // Reached only from TakeDialogResults after it has checked that a dialog is open.
    CTrophiesSubmitDialog& dialog = *_current_submit_dialog;
    if (!user || _sender.GetState() == CTrophySender::SENDING)
        return;
    const std::string login = dialog.GetLogin();
    // A negative setting counts as 0. With a limit of 2 and "a" and "b" already sent, "a" goes
    // again while "c" gets TOOMANYLOGINS.
    const size_t limit = static_cast<size_t>(std::max(0, _max_send_login_count));
    if (_saved._sent_logins.size() >= limit && !contains(_saved._sent_logins, login)) {
        dialog.SetState(SUBMIT_ERROR, "TOOMANYLOGINS");
        return;
    }
    TrophySendData data;
    // Only the digest of the password is put in the data.
    data.SetUser(login, ComputePasswordDigest(dialog.GetPassword()), value_text("game_id"),
                 value_text("game_version"));
    // Every trophy the player holds goes with its time.
    for (const auto& [id, trophy] : user->_trophies)
        data.AddTrophyWithTime(id, trophy.time);
    _sender.Send(data, _trophy_server_url, _trophy_server_path, nullptr, send_timeout);
    // The dialog shows the sending state until TakeSenderResult takes the outcome.
    dialog.SetState(SUBMIT_SENDING, "");
}

/*
 * Runs the trophy room as a dialog over a black fader. Its settings and trophy places come from
 * the room's XML, and Update waits out each fade before doing the work of a finished show or hide.
 * After a show, trophies the player owns that the saved state has not yet shown are marked shown
 * and their beams lit and kept in _lit_beams; a changed epoch cross-fades the status.
 * UpdateAnimations lights the sun and clears the old status once those effects end, and hiding
 * stops the appear shows and resets the beams. An adventure reset notice, like RefreshTrophies,
 * redraws everything from the saved state without effects.
 */
#include "Scenes/Trophies/trophy_room_dialog.h"

#include "Scenes/Common/info_dialog.h"
#include "Scenes/Common/panel_sounds.h"
#include "Scenes/Common/timer_durations.h"
#include "Scenes/Shop/epochs_depot.h"
#include "Scenes/Trophies/gui_trophy.h"
#include "User/user.h"
#include "depot_providers.h"
#include "gui_beam.h"
#include "linear_effects.h"
#include "running_effects.h"
#include "screen_fader.h"

#include "core/accessors.h"
#include "core/strings.h"
#include "engine/media.h"
#include "engine/values.h"
#include "gui/controls/control_busy.h"
#include "gui/controls/emitter_control.h"
#include "gui/controls/image.h"
#include "gui/controls/label_control.h"
#include "gui/controls/page_control.h"
#include "objects/label.h"
#include "objects/sprite.h"
#include "xml/xml_node.h"
#include "xml/xml_node_list.h"

#include <boost/make_shared.hpp>

#include <algorithm>

namespace {

constexpr int submit_fader_order = 0;
constexpr int submit_fade_speed = 250; // alpha units a second
constexpr float status_fade_time = 2.0f;
// The one notice OnNotify acts on; every other kind is ignored.
constexpr int adventure_reset = NOTIFY_ADVENTURE_RESET;

// "BEAM_07" and the like.
std::string numbered(const char* prefix, unsigned number)
{
    // Zero-padded to two digits: 7 gives "07", while 123 stays "123".
    return prefix + ovra::core::format("%02u", number);
}

bool named_value_on(const char* name)
{
    // Without the values service or the named value the answer is false, so the room offers no
    // submission.
    if (!ovra::engine::values.IsValid())
        return false;
    const ovra::CGameValue* value = ovra::engine::values->FindValue(name);
    // On only when the value reads as a non-zero integer.
    return value && value->_value.ToInt() != 0;
}

boost::shared_ptr<CTransparencyEffect> status_fade(float from, float to)
{
    return boost::make_shared<CTransparencyEffect>(status_fade_time, from, to, true, true);
}

} // namespace

CTrophyRoomDialog::CTrophyRoomDialog(const ovra::CXmlNode& room, const ovra::CXmlNode& dialogs)
    : CGuiDialog(room, nullptr, ovra::WIDGET_HIDDEN)
{
    // Pairs with the destructor's RemoveObserver, so notices stop once the room is gone.
    if (ovra::engine::observers.IsValid())
        ovra::engine::observers->AddObserver(this, adventure_reset);
    _sound = room.GetString("sound");
    _fader = MakeBlackFader();
    _fader->SetParent(this);
    _hint_dialog = boost::make_shared<CInfoDialog>(dialogs.SelectNode("TrophyHintDialog"));
    _hint_dialog->SetParent(this);
    _submit_fader =
        boost::make_shared<CScreenFader>(submit_fader_order, fader_clear, submit_fade_speed);
    _submit_fader->SetParent(this);
    // Read first, because the choice of submission page below needs _trophy_server_url.
    ReadSettings(room.SelectNode("Settings"));
    CountTrophies(room);
    // Kept silent until ChangeStatus starts it.
    GetChild<ovra::CGuiEmitter>("STATUS_EMITTER")->Stop();
    // Without a service to send to, the room offers no submission.
    const bool sends = named_value_on("send_trophies") && !_trophy_server_url.empty();
    Buttons()->SetPageByName(sends ? "SEND_TROPHIES" : "NOT_SEND_TROPHIES");
    // Only here are the submit dialogs made. SendsTrophies tests _submit_dialog, so this also
    // switches every later submission path on or off.
    if (sends)
        BuildSubmitDialogs(dialogs);
}

CTrophyRoomDialog::~CTrophyRoomDialog()
{
    if (ovra::engine::observers.IsValid())
        ovra::engine::observers->RemoveObserver(this, 0);
}

void CTrophyRoomDialog::ReadSettings(const ovra::CXmlNode& settings)
{
    _status_change_sound = settings.GetString("status_change_sound");
    _trophy_acquire_sound = settings.GetString("trophy_acquire_sound");
    _remember_login_pass_by_default = settings.GetBool("remember_login_pass_by_default", false);
    _glare_submit_button_period =
        MillisecondsCut(settings.GetFloat("glare_submit_button_period", 0.0f));
    // With the default of zero, SendTrophies refuses any login not already in the sent list.
    _max_send_login_count = settings.GetInt("max_send_login_count", 0);
    const ovra::CXmlNode urls = settings.SelectNode("Urls");
    _register_url = urls.GetString("register_url");
    _trophy_server_url = urls.GetString("trophy_server_url");
    _trophy_server_path = urls.GetString("trophy_server_path");
    _profile_url = urls.GetString("profile_url");
    const ovra::CXmlNodeList codes = settings.SelectNodes("ErrorStrings/Code");
    for (unsigned i = 0; i < codes.GetCount(); ++i) {
        const ovra::CXmlNode code = codes.GetItem(i);
        // An id listed twice keeps its last texts.
        _error_strings[code.GetString("id")] = {code.GetString("string"),
                                                code.GetString("description_string")};
    }
    const ovra::CXmlNode hover = settings.SelectNode("HoverAppear");
    // These are static on CGuiTrophy, so every trophy shares the values the last room read.
    CGuiTrophy::_hover_leave_time = hover.GetFloat("leave_time", 0.0f);
    CGuiTrophy::_hover_enter_time = hover.GetFloat("enter_time", 0.0f);
}

void CTrophyRoomDialog::CountTrophies(const ovra::CXmlNode& room)
{
    const ovra::CXmlNodeList controls = room.SelectNodes("Control");
    for (unsigned i = 0; i < controls.GetCount(); ++i) {
        const ovra::CXmlNode control = controls.GetItem(i);
        if (control.GetString("type") != "TROPHY")
            continue;
        // Each trophy starts as not shown. Loading the save later clears this map and refills it
        // from the save.
        _saved._trophies_state[control.GetString("id")] = false;
        // Places follow the order of the XML, and BeamOf turns this index into the beam's number.
        _trophy_places.push_back(control.GetString("id"));
        ++_n_trophies;
    }
}

void CTrophyRoomDialog::BuildSubmitDialogs(const ovra::CXmlNode& dialogs)
{
    // Both dialogs point to the room's own error-string map, which lives as long as the room.
    _submit_dialog = boost::make_shared<CTrophiesSubmitDialog>(
        dialogs.SelectNode("TrophySubmitDialog"), &_error_strings);
    _submit_no_register_dialog = boost::make_shared<CTrophiesSubmitDialog>(
        dialogs.SelectNode("TrophySubmitNoRegisterDialog"), &_error_strings);
    _succeeded_dialog =
        boost::make_shared<CSubmitSuccededDialog>(dialogs.SelectNode("SubmitSucceededDialog"));
    _error_dialog = boost::make_shared<CMessageDialog>(dialogs.SelectNode("SubmitErrorDialog"));
    for (const boost::shared_ptr<ovra::CGuiDialog>& dialog :
         std::initializer_list<boost::shared_ptr<ovra::CGuiDialog>>{
             _submit_dialog, _submit_no_register_dialog, _succeeded_dialog, _error_dialog})
        dialog->SetParent(this);
}

// The beam under the trophy's own place, so that the lit beams stand under the won cups.
boost::shared_ptr<CGuiBeam> CTrophyRoomDialog::BeamOf(const std::string& trophy_id) const
{
    // A trophy at the third place (index 2) maps to "BEAM_02"; an unknown id gives an empty
    // pointer, which callers skip.
    const auto place = std::find(_trophy_places.begin(), _trophy_places.end(), trophy_id);
    if (place == _trophy_places.end())
        return {};
    return FindChild<CGuiBeam>(
        numbered("BEAM_", static_cast<unsigned>(place - _trophy_places.begin())));
}

boost::shared_ptr<ovra::CGuiPageControl> CTrophyRoomDialog::Buttons() const
{
    return GetChild<ovra::CGuiPageControl>("ID_BUTTONS");
}

bool CTrophyRoomDialog::BeginShowTransition()
{
    _fader->FadeIn(fader_dark, fader_clear);
    if (!_sound.empty() && ovra::engine::media.IsValid())
        ovra::engine::media->PlaySound(_sound);
    // The glare stops while the room fades in; UpdateShowing may start it again once the fade
    // ends.
    if (SendsTrophies()) {
        UpdateViewProfileButton();
        Buttons()->GetCurrentPage()->GetChild<ovra::CGuiEmitter>("ID_GLARE_SUBMIT")->Stop();
        _glare_timer.Stop();
    }
    return true;
}

bool CTrophyRoomDialog::BeginHideTransition()
{
    _fader->FadeOut(fader_clear, fader_dark);
    return true;
}

// While a fade runs this returns early, so animations wait too. The finish call comes before the
// room's own work for the ended show or hide.
bool CTrophyRoomDialog::Update(float)
{
    if (IsShowing()) {
        if (_fader->IsFading())
            return true;
        FinishShowing();
        UpdateShowing();
    } else if (IsHiding()) {
        if (_fader->IsFading())
            return true;
        FinishHiding();
        UpdateHiding();
    }
    UpdateAnimations();
    return true;
}

// The room has faded in: trophies won since it was last shown appear, with their beams.
void CTrophyRoomDialog::UpdateShowing()
{
    const CUser* user = user_holder.Get();
    // Without a player nothing changes, and the shown flags stay as saved.
    if (!user)
        return;
    int total = 0, added = 0;
    _lit_beams.clear();
    // Only trophies the player owns and the room has not shown yet count as new. Their flag is set
    // here, so each plays its appear show once.
    for (auto& [id, shown] : _saved._trophies_state) {
        if (!shown && user->HasTrophy(id)) {
            shown = true;
            ++added;
            if (const auto trophy = FindChild<CGuiTrophy>(id))
                trophy->SetEnabled(false);
            if (const auto beam = BeamOf(id)) {
                beam->Show(true, true);
                _lit_beams.push_back(beam);
            }
        }
        // The total includes trophies shown on earlier visits, for the sun test in
        // UpdateAnimations.
        total += shown ? 1 : 0;
    }
    _n_shown_trophies = total;
    // One sound, however many trophies were added.
    if (added > 0)
        QueuePanelSound(_trophy_acquire_sound);
    // A glare still pending from an earlier visit resumes even when nothing new was won.
    if (SendsTrophies() && (added > 0 || _saved._glare_submit_button))
        StartGlare();
    if (_saved._status != user->_i_epoch)
        ChangeStatus(user->_i_epoch);
}

void CTrophyRoomDialog::StartGlare()
{
    // From here the timer restarts the glare every period in UpdateAfterChildren.
    Buttons()->GetCurrentPage()->GetChild<ovra::CGuiEmitter>("ID_GLARE_SUBMIT")->Start(false);
    _glare_timer.Start(_glare_submit_button_period);
    // Kept in the save, so the glare comes back on later visits until a successful submission
    // clears it.
    _saved._glare_submit_button = true;
}

// The old picture and caption fade out while the new ones fade in.
void CTrophyRoomDialog::ChangeStatus(uint32_t status)
{
    QueuePanelSound(_status_change_sound);
    GetChild<ovra::CGuiEmitter>("STATUS_EMITTER")->Start(false);
    // These belong to the old status and may be missing. UpdateAnimations hides and drops them
    // once their fade is over.
    _fading_status_image = FindChild<ovra::CGuiImage>(numbered("STATUS_I_", _saved._status));
    _fading_status_label = FindChild<ovra::CGuiLabel>(numbered("STATUS_L_", _saved._status));
    if (_fading_status_image)
        _fading_status_image->AddEffect(status_fade(0.0f, 1.0f));
    if (_fading_status_label)
        _fading_status_label->AddEffect(status_fade(0.0f, 1.0f));
    // Set before the new status is looked up, so the lookups above still found the old one.
    _saved._status = status;
    if (const auto image = FindChild<ovra::CGuiImage>(numbered("STATUS_I_", status))) {
        image->Show();
        image->AddEffect(status_fade(1.0f, 0.0f));
    }
    if (const auto label = FindChild<ovra::CGuiLabel>(numbered("STATUS_L_", status))) {
        label->Show();
        label->AddEffect(status_fade(1.0f, 0.0f));
    }
}

void CTrophyRoomDialog::UpdateHiding()
{
    for (const auto& [id, shown] : _saved._trophies_state)
        if (shown)
            if (const auto trophy = FindChild<CGuiTrophy>(id))
                trophy->StopAppear();
    for (const auto& beam : _lit_beams)
        beam->Reset();
    _lit_beams.clear();
    const CUser* user = user_holder.Get();
    // Without a player the epoch is 0 and the loop does nothing.
    const unsigned epoch = user ? user->_i_epoch : 0;
    // Status numbers below the player's epoch lose their effects, and all but the saved status are
    // hidden; numbers from the epoch up are left untouched.
    for (unsigned n = 0; n < epoch; ++n) {
        const auto image = FindChild<ovra::CGuiImage>(numbered("STATUS_I_", n));
        const auto label = FindChild<ovra::CGuiLabel>(numbered("STATUS_L_", n));
        if (image && image->GetSprite())
            image->GetSprite()->RemoveAllEffects();
        if (label)
            label->GetLabel().RemoveAllEffects();
        if (n != _saved._status) {
            if (image)
                image->Hide();
            if (label)
                label->Hide();
        }
    }
}

void CTrophyRoomDialog::UpdateAnimations()
{
    // The sun waits until no lit beam is still busy, and lights only when every trophy is shown.
    if (!_lit_beams.empty() &&
        std::none_of(_lit_beams.begin(), _lit_beams.end(),
                     [](const boost::shared_ptr<CGuiBeam>& beam) { return ovra::IsControlBusy(beam); })) {
        _lit_beams.clear();
        if (_n_shown_trophies == _n_trophies)
            if (const auto sun = FindChild<CGuiBeam>("SUN"))
                sun->Show(true, true);
    }
    // The picture is tested with IsBusy, the caption by its label's running effects.
    if (_fading_status_image && !_fading_status_image->IsBusy()) {
        _fading_status_image->Hide();
        _fading_status_image.reset();
    }
    if (_fading_status_label && !HasRunningEffect(_fading_status_label->GetLabel())) {
        _fading_status_label->Hide();
        _fading_status_label.reset();
    }
}

void CTrophyRoomDialog::RefreshTrophies()
{
    _n_shown_trophies = 0;
    for (const auto& [id, shown] : _saved._trophies_state) {
        _n_shown_trophies += shown ? 1 : 0;
        const auto trophy = FindChild<CGuiTrophy>(id);
        if (!trophy)
            continue;
        if (shown)
            trophy->SetEnabled(true);
        else
            trophy->SetDisabled();
    }
    for (const std::string& id : _trophy_places)
        if (const auto beam = BeamOf(id)) {
            const auto state = _saved._trophies_state.find(id);
            // A beam whose id has no entry in the saved map stays dark.
            beam->Show(state != _saved._trophies_state.end() && state->second, false);
        }
    if (const auto sun = FindChild<CGuiBeam>("SUN"))
        sun->Show(_n_shown_trophies == _n_trophies, false);
    // Inclusive of HeldEpochCount, so status numbers 0 through that count are each shown or
    // hidden.
    for (unsigned n = 0; n <= HeldEpochCount(); ++n) {
        const bool current = n == _saved._status;
        for (const char* prefix : {"STATUS_I_", "STATUS_L_"})
            if (const auto status = FindChild(numbered(prefix, n))) {
                if (current)
                    status->Show();
                else
                    status->Hide();
            }
    }
}

void CTrophyRoomDialog::OnNotify(int kind, const ovra::core::variant&, const ovra::core::variant&)
{
    const CUser* user = user_holder.Get();
    if (kind != adventure_reset || !user)
        return;
    // The flags are rebuilt from the player, so a trophy the player no longer has shows as not
    // won.
    for (auto& [id, shown] : _saved._trophies_state)
        shown = user->HasTrophy(id);
    _saved._status = user->_i_epoch;
    RefreshTrophies();
}

void CTrophyRoomDialog::OnControlHold(ovra::CGuiControl* control)
{
    const auto* trophy = dynamic_cast<const CGuiTrophy*>(control);
    if (!trophy)
        return;
    const ovra::core::point at = trophy->GetPosition() + trophy->GetHintOffset();
    // Placed at the trophy's position plus its hint offset, with the enabled flag passed as 1 or
    // 0.
    _hint_dialog->ShowAt(trophy->GetId(), at.x, at.y, trophy->IsEnabled() ? 1 : 0);
}

void CTrophyRoomDialog::OnControlLeave(ovra::CGuiControl*) { HideGuiDialog(*_hint_dialog); }

void CTrophyRoomDialog::OnCaptureReleased() { HideGuiDialog(*_hint_dialog); }

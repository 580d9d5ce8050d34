#pragma once

#include "Scenes/Trophies/trophies_submit_dialog.h"
#include "Scenes/Trophies/trophy_room_state.h"
#include "Scenes/Trophies/trophy_sender.h"
#include "User/trophy_password.h"

#include "core/timer.h"
#include "engine/observers.h"
#include "gui/widget/gui_dialog.h"

#include <boost/shared_ptr.hpp>
#include <boost/uuid/uuid.hpp>

#include <string>
#include <vector>

namespace ovra {
class CGuiImage;
class CGuiLabel;
class CGuiPageControl;
} // namespace ovra

class CGuiBeam;
class CInfoDialog;
class CScreenFader;

// The trophy room: every trophy of the game shown as won or not, a beam lit under each won one
// and the sun when all are, the picture and caption of the player's epoch, and a hint over a
// trophy under the mouse. Trophies won since the room was last shown play their appear show
// once it has faded in. With "send_trophies" the room also submits the player's trophies to the
// trophy service (its own file). It tells its host through result 1 that the player left.
class CTrophyRoomDialog : public ovra::CGuiDialog, public ovra::IObserver {
public:
    enum Result { RESULT_BACK = 1 };

    // The "TrophyRoomDialog" element and the "Dialogs" root of the same file.
    CTrophyRoomDialog(const ovra::CXmlNode& room, const ovra::CXmlNode& dialogs);
    ~CTrophyRoomDialog() override;

    // Every trophy, beam and status shown at once, without effects.
    void RefreshTrophies();
    void UpdateViewProfileButton();
    void OpenProfile(bool from_dialog);

    // The state the save tree keeps; call RefreshTrophies after loading it.
    TrophyRoomState& GetSavedState() { return _saved; }
    const CTrophySender& GetSender() const { return _sender; }
    CTrophySender& GetSender() { return _sender; }
    bool SendsTrophies() const { return _submit_dialog != nullptr; }
    // The submission dialog opened last, or empty.
    const boost::shared_ptr<CTrophiesSubmitDialog>& GetCurrentSubmitDialog() const
    {
        return _current_submit_dialog;
    }

    bool BeginShowTransition() override;
    bool BeginHideTransition() override;
    void OnCaptureReleased() override;
    bool Update(float dt) override;
    bool UpdateAfterChildren(float dt) override;
    void OnControlLeave(ovra::CGuiControl* control) override;
    void OnControlHold(ovra::CGuiControl* control) override;
    void OnControlClick(ovra::CGuiControl* control) override;
    void OnNotify(int kind, const ovra::core::variant& a, const ovra::core::variant& b) override;

private:
    void ReadSettings(const ovra::CXmlNode& settings);
    void CountTrophies(const ovra::CXmlNode& room);
    void BuildSubmitDialogs(const ovra::CXmlNode& dialogs);
    void UpdateShowing();
    void UpdateHiding();
    void UpdateAnimations();
    void ChangeStatus(uint32_t status);
    void StartGlare();
    boost::shared_ptr<ovra::CGuiPageControl> Buttons() const;
    boost::shared_ptr<CGuiBeam> BeamOf(const std::string& trophy_id) const;

    // The submission (its own file).
    void OpenSubmitDialog();
    void TakeSenderResult();
    void SendTrophies();
    void TakeDialogResults();
    void TakePasswordAnswers();

    std::string _status_change_sound;
    std::string _trophy_acquire_sound;
    boost::shared_ptr<CScreenFader> _fader;
    boost::shared_ptr<CScreenFader> _submit_fader;
    boost::shared_ptr<CInfoDialog> _hint_dialog;
    boost::shared_ptr<CTrophiesSubmitDialog> _submit_no_register_dialog;
    boost::shared_ptr<CTrophiesSubmitDialog> _submit_dialog;
    boost::shared_ptr<CTrophiesSubmitDialog> _current_submit_dialog;
    boost::shared_ptr<CSubmitSuccededDialog> _succeeded_dialog;
    boost::shared_ptr<CMessageDialog> _error_dialog;
    std::vector<boost::shared_ptr<CGuiBeam>> _lit_beams;
    boost::shared_ptr<ovra::CGuiImage> _fading_status_image;
    boost::shared_ptr<ovra::CGuiLabel> _fading_status_label;
    std::string _sound;
    CTrophySender _sender;
    CTrophyPasswordKeeper _passwords;
    boost::uuids::uuid _password_kept_for{}; // the player whose password is being kept
    TrophyErrorStringMap _error_strings;
    bool _remember_login_pass_by_default = false;
    int _max_send_login_count = 0;
    std::string _register_url;
    std::string _trophy_server_url;
    std::string _trophy_server_path;
    std::string _profile_url;
    uint32_t _glare_submit_button_period = 0;
    ovra::core::timer<ovra::core::loop_clock> _glare_timer;
    std::vector<std::string> _trophy_places; // the trophies' ids in the order of their places
    int _n_trophies = 0;
    int _n_shown_trophies = 0;
    TrophyRoomState _saved;
};

// The name under which "ErrorStrings" holds the texts of a sender's result; empty for a code
// without a name.
std::string TrophyResultName(int code);
// Letters, digits and "-_.~" as they are, a blank as "+", every other byte as "%xx".
std::string UrlEncode(const std::string& text);

#pragma once

#include "gui/widget/gui_dialog_ex.h"

#include <boost/shared_ptr.hpp>

namespace ovra {
class CGuiCheckBox;
class CGuiTrackBar;
} // namespace ovra

// The player's settings: music and sound volume and the drawn cursor change at once; the
// window mode changes when the dialog closes, so that the screen does not switch under the
// player's hand. The dialog keeps nothing of its own: it shows and sets the audio device, the
// cursor and the window, whose state the game writes into the user's settings at exit.
class COptionsDialog : public ovra::CGuiDialogEx {
public:
    enum Result { RESULT_BACK = 1 };

    // Built hidden; the four settings controls must be there.
    explicit COptionsDialog(const ovra::CXmlNode& node, ovra::IGuiEventReceiver* receiver = nullptr);

    void OnShow() override;
    void OnHide() override;
    bool Update(float dt) override;
    void OnControlClick(ovra::CGuiControl* control) override;
    void OnTrackBarChanged(ovra::CGuiTrackBar* track_bar) override;
    void OnCheckBoxChanged(ovra::CGuiCheckBox* check_box) override;

private:
    boost::shared_ptr<ovra::CGuiTrackBar> _music;
    boost::shared_ptr<ovra::CGuiTrackBar> _sound;
    boost::shared_ptr<ovra::CGuiCheckBox> _custom_cursor;
    boost::shared_ptr<ovra::CGuiCheckBox> _windowed_box;
    bool _windowed = false; // the window's mode as the dialog last saw it
};

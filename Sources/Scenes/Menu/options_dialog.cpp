/*
 * Lets the player set music and sound volume, the custom cursor and windowed mode. The volumes and
 * the cursor change as soon as their controls do. The windowed box is compared with the window
 * only when the dialog hides, so the mode switches once, on closing. OnShow loads every control
 * from the live settings, and Update keeps the box in step with mode changes made while the dialog
 * is open. A click on Back records RESULT_BACK for the menu to take.
 */
#include "Scenes/Menu/options_dialog.h"

#include "Scenes/Common/control_results.h"
#include "Scenes/Common/slider_steps.h"

#include "core/accessors.h"
#include "engine/cursor.h"
#include "gui/controls/check_box.h"
#include "gui/controls/track_bar.h"
#include "kernel/audio.h"
#include "kernel/window.h"

COptionsDialog::COptionsDialog(const ovra::CXmlNode& node, ovra::IGuiEventReceiver* receiver)
    : ovra::CGuiDialogEx(node, receiver, ovra::WIDGET_HIDDEN),
      _music(GetChild<ovra::CGuiTrackBar>("ID_MUSIC")),
      _sound(GetChild<ovra::CGuiTrackBar>("ID_SOUND")),
      _custom_cursor(GetChild<ovra::CGuiCheckBox>("ID_CUSTOM_CURSOR")),
      _windowed_box(GetChild<ovra::CGuiCheckBox>("ID_WINDOWED"))
{
}

void COptionsDialog::OnShow()
{
    ovra::CGuiDialogEx::OnShow();
    _music->SetValue(ovra::kernel::audio->GetMusicVolume());
    _sound->SetValue(ovra::kernel::audio->GetSoundVolume());
    _custom_cursor->SetChecked(ovra::engine::cursor->IsCustomCursor());
    _windowed = ovra::kernel::window->IsWindowed();
    _windowed_box->SetChecked(_windowed);
}

void COptionsDialog::OnHide()
{
    ovra::CGuiDialogEx::OnHide();
    // Only a box that differs from the window switches the mode, so closing without a change
    // leaves the window alone.
    if (_windowed_box->IsChecked() != ovra::kernel::window->IsWindowed())
        ovra::kernel::window->SetWindowed(_windowed_box->IsChecked());
}

bool COptionsDialog::Update(float)
{
    // The mode may be switched elsewhere (a key of the window) while the dialog is open.
    const bool windowed = ovra::kernel::window->IsWindowed();
    // _windowed holds the mode last seen, so the box is overwritten only when the window itself
    // changes; a tick the player made stays until then.
    if (windowed != _windowed)
        _windowed_box->SetChecked(windowed);
    _windowed = windowed;
    return true;
}

void COptionsDialog::OnControlClick(ovra::CGuiControl* control)
{
    // _result is passed as the fallback, so clicks on other controls keep the previous result.
    _result = ResultOfClick(control, {{"ID_BACK", RESULT_BACK}}, _result);
}

void COptionsDialog::OnTrackBarChanged(ovra::CGuiTrackBar* track_bar)
{
    // A slider moved onto its step tells that change here again.
    if (SnapToStep(*track_bar))
        return;
    if (track_bar == _music.get())
        ovra::kernel::audio->SetMusicVolume(track_bar->GetValue());
    else if (track_bar == _sound.get())
        ovra::kernel::audio->SetSoundVolume(track_bar->GetValue());
}

void COptionsDialog::OnCheckBoxChanged(ovra::CGuiCheckBox* check_box)
{
    if (check_box == _custom_cursor.get())
        ovra::engine::cursor->SetCustomCursor(check_box->IsChecked());
}

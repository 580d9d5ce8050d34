/*
 * The pause dialog shows only the exit buttons that fit the current game mode, turns each click
 * into a result, and ties the music and sound sliders to the audio device. The sliders are loaded
 * from the device on show, and moving a slider writes its value back. A slider that has been
 * snapped to a step skips the write, because the snap reports the change again.
 */
#include "Scenes/Common/pause_dialog.h"

#include "Scenes/Common/slider_steps.h"
#include "Scenes/Common/widget_visibility.h"

#include "core/accessors.h"
#include "gui/controls/label_control.h"
#include "gui/controls/track_bar.h"
#include "kernel/audio.h"
#include "kernel/input.h"

#include <array>
#include <string_view>

namespace {

// Maps a control id to the result its click produces.
struct ButtonResult {
    std::string_view id;
    int result;
};

// Looked up in order on each click; ids not in the table leave the result unset.
constexpr std::array<ButtonResult, 6> button_results{{
    {"ID_MENU", CPauseDialog::RESULT_MENU},
    {"ID_TOURNEY", CPauseDialog::RESULT_TOURNEY},
    {"ID_BLITZ", CPauseDialog::RESULT_BLITZ},
    {"ID_HELP", CPauseDialog::RESULT_HELP},
    {"ID_RESTART", CPauseDialog::RESULT_RESTART},
    {"ID_BACK", CPauseDialog::RESULT_BACK},
}};

// The buttons that leave the level, in this order, and which of them each mode shows.
constexpr std::array<const char*, 5> mode_buttons{"ID_MENU", "ID_TOURNEY", "ID_BLITZ",
                                                  "ID_HELP", "ID_RESTART"};
// Rows are indexed by mode minus one, columns follow mode_buttons; e.g. tourney shows ID_TOURNEY
// and ID_RESTART and hides the rest.
constexpr std::array<std::array<bool, 5>, 4> shown_by_mode{{
    {true, false, false, true, false}, // adventure
    {false, true, false, false, true}, // tourney
    {false, false, true, false, true}, // blitz
    {true, false, false, true, false}, // extras
}};

} // namespace

CPauseDialog::CPauseDialog(const ovra::CXmlNode& node)
    : ovra::CGuiDialogEx(node, nullptr, ovra::WIDGET_HIDDEN)
{
}

// Modes outside 1 to 4 leave the buttons as they were.
void CPauseDialog::SetGameMode(int mode)
{
    if (mode < 1 || mode > static_cast<int>(shown_by_mode.size()))
        return;
    const std::array<bool, 5>& shown = shown_by_mode[static_cast<size_t>(mode - 1)];
    for (size_t i = 0; i < mode_buttons.size(); ++i)
        SetShownNow(*GetChild(mode_buttons[i]), shown[i]);
}

void CPauseDialog::SetTitle(const std::string& alias)
{
    if (const auto title = FindChild<ovra::CGuiLabel>("ID_TITLE"))
        title->GetLabel().SetAlias(alias);
}

// The base OnShow runs first, then the sliders take the device's current volumes.
void CPauseDialog::OnShow()
{
    ovra::CGuiDialogEx::OnShow();
    // Setting a slider reports the change back, which hands the same volume to the device.
    GetChild<ovra::CGuiTrackBar>("ID_MUSIC")->SetValue(ovra::kernel::audio->GetMusicVolume());
    GetChild<ovra::CGuiTrackBar>("ID_SOUND")->SetValue(ovra::kernel::audio->GetSoundVolume());
}

// Escape acts like the back button.
void CPauseDialog::OnKeyboardInput()
{
    if (ovra::kernel::keyboard->IsPressed(ovra::KEY_ESCAPE))
        _result = RESULT_BACK;
}

void CPauseDialog::OnControlClick(ovra::CGuiControl* control)
{
    for (const ButtonResult& button : button_results) {
        if (control->GetId() == button.id) {
            _result = button.result;
            return;
        }
    }
}

// Only the two named sliders change a volume; any other track bar is ignored.
void CPauseDialog::OnTrackBarChanged(ovra::CGuiTrackBar* bar)
{
    // A slider moved onto its step tells that change here again.
    if (SnapToStep(*bar))
        return;
    if (bar->GetId() == "ID_MUSIC")
        ovra::kernel::audio->SetMusicVolume(bar->GetValue());
    else if (bar->GetId() == "ID_SOUND")
        ovra::kernel::audio->SetSoundVolume(bar->GetValue());
}

#pragma once

#include "gui/widget/gui_dialog_ex.h"

#include <string>

// The pause menu of the game and shop scenes: the music and sound volumes on two sliders that
// act at once, a way back to play, and the ways out of the level that the game mode offers.
class CPauseDialog : public ovra::CGuiDialogEx {
public:
    enum Result {
        RESULT_MENU = 4,
        RESULT_TOURNEY = 5,
        RESULT_BLITZ = 6,
        RESULT_HELP = 7,
        RESULT_RESTART = 8,
        RESULT_BACK = 9,
    };

    explicit CPauseDialog(const ovra::CXmlNode& node);

    // Shows the buttons of the mode (1 adventure, 2 tourney, 3 blitz, 4 extras) at once; any
    // other value leaves them as they are.
    void SetGameMode(int mode);
    // The title "ID_TITLE" says the text of the alias: the scene names what the dialog is there.
    void SetTitle(const std::string& alias);

    void OnShow() override;
    void OnKeyboardInput() override;
    void OnControlClick(ovra::CGuiControl* control) override;
    void OnTrackBarChanged(ovra::CGuiTrackBar* bar) override;
};

#pragma once

#include "gui/widget/gui_dialog_ex.h"

// Whether the player really leaves the game.
class CExitDialog : public ovra::CGuiDialogEx {
public:
    enum Result { RESULT_STAY = 1, RESULT_LEAVE = 2 };

    // Built hidden.
    explicit CExitDialog(const ovra::CXmlNode& node, ovra::IGuiEventReceiver* receiver = nullptr);

    void OnControlClick(ovra::CGuiControl* control) override;
};

// The choices when the player's adventure has come to an end, failed or completed: the two
// differ only in their descriptions. What each choice does is the menu's.
class CAdventureRestartDialog : public ovra::CGuiDialogEx {
public:
    enum Result { RESULT_BACK = 4, RESULT_RESTART = 5, RESULT_NEW_GAME = 6 };

    // Built hidden.
    explicit CAdventureRestartDialog(const ovra::CXmlNode& node,
                                     ovra::IGuiEventReceiver* receiver = nullptr);

    void OnControlClick(ovra::CGuiControl* control) override;
};

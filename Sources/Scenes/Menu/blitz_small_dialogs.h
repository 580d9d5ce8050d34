#pragma once

#include "gui/widget/gui_dialog_ex.h"

// The rules of the chosen blitz difficulty, shown before its first game.
class CBlitzHelpDialog : public ovra::CGuiDialogEx {
public:
    enum Result { RESULT_PLAY = 2, RESULT_BACK = 3 };

    explicit CBlitzHelpDialog(const ovra::CXmlNode& node);
    // Turns to the page of the player's current difficulty.
    void OnShow() override;
    void OnControlClick(ovra::CGuiControl* control) override;
};

// The chosen difficulty has a level in play: continue it, or start the run over.
class CBlitzContinueDialog : public ovra::CGuiDialogEx {
public:
    enum Result { RESULT_CONTINUE = 2, RESULT_BACK = 3, RESULT_REPLAY = 4 };

    explicit CBlitzContinueDialog(const ovra::CXmlNode& node);
    void OnControlClick(ovra::CGuiControl* control) override;
};

// The chosen difficulty has a save point: start from it or from the first level.
class CBlitzStartDialog : public ovra::CGuiDialogEx {
public:
    enum Result { RESULT_BACK = 3, RESULT_SAVEPOINT = 4, RESULT_REPLAY = 5 };

    explicit CBlitzStartDialog(const ovra::CXmlNode& node);
    void OnControlClick(ovra::CGuiControl* control) override;
};

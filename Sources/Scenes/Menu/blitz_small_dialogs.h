#pragma once

#include "Scenes/Menu/click_result_dialog.h"

// The rules of the chosen blitz difficulty, shown before its first game.
class CBlitzHelpDialog : public CClickResultDialog {
public:
    enum Result { RESULT_PLAY = 2, RESULT_BACK = 3 };

    explicit CBlitzHelpDialog(const ovra::CXmlNode& node);
    // Turns to the page of the player's current difficulty.
    void OnShow() override;
};

// The chosen difficulty has a level in play: continue it, or start the run over.
class CBlitzContinueDialog : public CClickResultDialog {
public:
    enum Result { RESULT_CONTINUE = 2, RESULT_BACK = 3, RESULT_REPLAY = 4 };

    explicit CBlitzContinueDialog(const ovra::CXmlNode& node);
};

// The chosen difficulty has a save point: start from it or from the first level.
class CBlitzStartDialog : public CClickResultDialog {
public:
    enum Result { RESULT_BACK = 3, RESULT_SAVEPOINT = 4, RESULT_REPLAY = 5 };

    explicit CBlitzStartDialog(const ovra::CXmlNode& node);
};

#pragma once

#include "gui/widget/gui_dialog_ex.h"

#include <string>

struct BlitzCup;

// A cup won for the first time at this difficulty: the cup's page, with its effect and sound
// once the dialog has opened.
class CBlitzCupGainDialog : public ovra::CGuiDialogEx {
public:
    enum Result { RESULT_OK = 2 };

    explicit CBlitzCupGainDialog(const ovra::CXmlNode& node);

    void ShowCup(const BlitzCup& cup);
    void OnShow() override;
    bool Update(float dt) override;
    void OnControlClick(ovra::CGuiControl* control) override;

private:
    std::string _cup_sound;
    bool _is_effect_started = false;
};

// The run's clock ran out: a new run at once, or back to the menu.
class CBlitzGameOverDialog : public ovra::CGuiDialogEx {
public:
    enum Result { RESULT_MENU = 4, RESULT_PLAY = 5 };

    explicit CBlitzGameOverDialog(const ovra::CXmlNode& node);
    void OnControlClick(ovra::CGuiControl* control) override;
};

// Asked over the pause dialog before a blitz level is restarted; its text tells whether the
// run goes back to its first level or to the level its cup starts at.
class CBlitzRestartDialog : public ovra::CGuiDialogEx {
public:
    enum Result { RESULT_RESTART = 4, RESULT_CONTINUE = 5 };

    explicit CBlitzRestartDialog(const ovra::CXmlNode& node);

    void OnShow() override;
    void OnControlClick(ovra::CGuiControl* control) override;
};

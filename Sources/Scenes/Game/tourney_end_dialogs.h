#pragma once

#include "gui/widget/gui_dialog_ex.h"

// The clock ran out on a tourney level: play it again, or back to the menu.
class CTourneyLevelFailDialog : public ovra::CGuiDialogEx {
public:
    enum Result { RESULT_MENU = 4, RESULT_PLAY = 5 };

    explicit CTourneyLevelFailDialog(const ovra::CXmlNode& node);
    void OnControlClick(ovra::CGuiControl* control) override;
};

// Asked over the pause dialog before the tourney level is given up.
class CTourneyCancelDialog : public ovra::CGuiDialogEx {
public:
    enum Result { RESULT_YES = 2, RESULT_NO = 3 };

    explicit CTourneyCancelDialog(const ovra::CXmlNode& node);
    void OnControlClick(ovra::CGuiControl* control) override;
};

#pragma once

#include "gui/widget/gui_dialog_ex.h"

// Before a tourney level starts, the player may take one of the seven bonuses that can be
// taken into it, among those that have ever become available to the player. The buttons
// latch; at most one is down.
class CTourneyStartLevelDialog : public ovra::CGuiDialogEx {
public:
    enum Result { RESULT_START = 2, RESULT_BACK = 4 };

    explicit CTourneyStartLevelDialog(const ovra::CXmlNode& node);

    void OnShow() override;
    void OnControlClick(ovra::CGuiControl* control) override;

    // Enables the bonuses the player has had and releases all; false when none can be taken,
    // so that the menu skips the dialog.
    bool PrepareButtons();
    // The player's counter of the chosen bonus; 0 for none.
    int GetSelectedBonus() const;

private:
    int _selected = -1;
};

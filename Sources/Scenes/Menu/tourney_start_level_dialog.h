#pragma once

#include "gui/widget/gui_dialog_ex.h"

namespace ovra {
class AGuiBaseButton;
}

// Before a tourney level starts, the player may take one of the seven bonuses that can be
// taken into it, among those that have ever become available to the player. The buttons
// latch; at most one is down. The line "ID_CHOICE" says what the level starts with; resting
// on a bonus names it in its hint ("ID_NAME"), and a closed one also what opens it.
class CTourneyStartLevelDialog : public ovra::CGuiDialogEx {
public:
    enum Result { RESULT_START = 2, RESULT_BACK = 4 };

    explicit CTourneyStartLevelDialog(const ovra::CXmlNode& node);

    void OnShow() override;
    bool UpdateAfterChildren(float dt) override;
    void OnControlClick(ovra::CGuiControl* control) override;
    void OnHintShown(const std::string& control_id,
                     boost::shared_ptr<ovra::CGuiDialogEx> hint) override;

    // Enables the bonuses the player has had and releases all; false when none can be taken,
    // so that the menu skips the dialog.
    bool PrepareButtons();
    // The player's counter of the chosen bonus; 0 for none.
    int GetSelectedBonus() const;

private:
    void ShowChoice();
    // A disabled button hears no pointer: the dialog times the rest on it for its hint.
    void RestOnClosedBonus(float dt);

    int _selected = -1;
    ovra::AGuiBaseButton* _closed_under = nullptr; // a child of the dialog
    float _closed_rest = 0.0f;                     // seconds the pointer has rested on it
};

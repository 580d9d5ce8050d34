#pragma once

#include "gui/widget/gui_dialog_ex.h"

// The adventure's dialogs for a level whose time ran out: the offer of extra time, the lives
// left, the last-chance offer once the city is complete, and the end of the adventure. Each
// leaves its answer as a result code; the game scene pays, takes lives and reloads.

// Closes on a click anywhere once it is fully shown.
class CAdventureLivesLeftDialog : public ovra::CGuiDialogEx {
public:
    enum Result { RESULT_DONE = 2 };

    explicit CAdventureLivesLeftDialog(const ovra::CXmlNode& node);

    // Page 1 for the last life, page 0 otherwise, with the lives on its label.
    void OnShow() override;
    void OnLeftUp() override;
    // Its pictures take the mouse: a click on them closes the dialog as well.
    void OnControlClick(ovra::CGuiControl* control) override;
};

// Extra time for one of the three resources, on the page of that resource.
class CAdventureBuyExtraTimeDialog : public ovra::CGuiDialogEx {
public:
    enum Result { RESULT_BUY = 2, RESULT_DECLINE = 3 };

    explicit CAdventureBuyExtraTimeDialog(const ovra::CXmlNode& node);

    // resource: 1 to 3.
    void Setup(float seconds, int price, int resource);
    void OnControlClick(ovra::CGuiControl* control) override;

    float GetSeconds() const { return _seconds; }
    int GetPrice() const { return _price; }
    int GetResource() const { return _resource; }

private:
    float _seconds = 0.0f;
    int _price = 0;
    int _resource = 1;
};

// Play the level again with fresh lives, or give up.
class CAdventureMisericordeDialog : public ovra::CGuiDialogEx {
public:
    enum Result { RESULT_CONTINUE = 2, RESULT_GIVE_UP = 3 };

    explicit CAdventureMisericordeDialog(const ovra::CXmlNode& node);

    void OnControlClick(ovra::CGuiControl* control) override;
};

// The adventure is over; its page is that of the player's epoch when it has pages.
class CAdventureGameOverDialog : public ovra::CGuiDialogEx {
public:
    enum Result { RESULT_DONE = 2 };

    explicit CAdventureGameOverDialog(const ovra::CXmlNode& node);

    void OnShow() override;
    void OnControlClick(ovra::CGuiControl* control) override;
};

#pragma once

#include "gui/widget/gui_dialog_ex.h"

// The shop's small dialogs. Each is built hidden from its node of the shop's description, as
// its own event receiver, and answers through its result code, which the shop reads and resets.

// What the shop's small dialogs answer.
enum ShopDialogResult : int { SHOP_DIALOG_OK = 2, SHOP_DIALOG_NO = 3 };

// A decoration at the side of the shop's celebrations: its pictures play their animations once
// the dialog has opened, from their first frame at every showing.
class CFanfareDialog : public ovra::CGuiDialogEx {
public:
    explicit CFanfareDialog(const ovra::CXmlNode& node);

    void OnShow() override {}
    void OnHide() override;
    bool Update(float dt) override;

private:
    bool _animations_started = false;
};

// The epoch is complete: "ID_OK" answers 2.
class CEpochCompleteDialog : public ovra::CGuiDialogEx {
public:
    explicit CEpochCompleteDialog(const ovra::CXmlNode& node);
    // Names the completed epoch: its page of "ID_PAGES".
    void SelectEpoch(unsigned epoch);
    void OnControlClick(ovra::CGuiControl* control) override;
};

// No level is left but a construction can still be bought: "ID_YES" answers 2, "ID_NO" 3.
class CBuildWarningDialog : public ovra::CGuiDialogEx {
public:
    explicit CBuildWarningDialog(const ovra::CXmlNode& node);
    void OnControlClick(ovra::CGuiControl* control) override;
};

// The adventure failed: the page of the player's epoch, and any click answers 2.
class CGameFailDialog : public ovra::CGuiDialogEx {
public:
    explicit CGameFailDialog(const ovra::CXmlNode& node);
    void OnShow() override;
    void OnControlClick(ovra::CGuiControl* control) override;
};

// The shop is complete: "ID_OK" answers 2.
class CShopCompleteDialog : public ovra::CGuiDialogEx {
public:
    explicit CShopCompleteDialog(const ovra::CXmlNode& node);
    void OnControlClick(ovra::CGuiControl* control) override;
};

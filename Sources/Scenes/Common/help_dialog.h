#pragma once

#include "gui/widget/gui_dialog_ex.h"

// The paged help of the game and shop scenes: every showing starts at the first page of
// "ID_PAGES", and the previous and next buttons are live only where there is a page to turn to.
class CHelpDialog : public ovra::CGuiDialogEx {
public:
    enum Result { RESULT_BACK = 4 };

    explicit CHelpDialog(const ovra::CXmlNode& node);

    void OnShow() override;
    void OnControlClick(ovra::CGuiControl* control) override;

private:
    void UpdateButtons();
};

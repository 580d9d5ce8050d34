#pragma once

#include "gui/widget/gui_dialog_ex.h"

// A hint that the user events queue: one page of the page control "ID_HINTS" per hint. The
// scene that shows it reads the result, hides it and goes on.
class CHintDialog : public ovra::CGuiDialogEx {
public:
    // Done: the player read the hint. Skip: done, and no more tutorials, please.
    enum Result { RESULT_DONE = 2, RESULT_SKIP_TUTORIALS = 3 };

    // A page out of range, or the page already shown, changes nothing.
    void SetPage(int page);

protected:
    explicit CHintDialog(const ovra::CXmlNode& node);
};

// A hint with pages and an OK button.
class CInfoHintDialog : public CHintDialog {
public:
    explicit CInfoHintDialog(const ovra::CXmlNode& node);

    void OnControlClick(ovra::CGuiControl* control) override;
};

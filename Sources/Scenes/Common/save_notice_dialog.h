#pragma once

#include "User/save_notices.h"

#include "gui/widget/gui_dialog_ex.h"

#include <string>

namespace ovra {
class CLabel;
}

// Tells the player what became of their saves (a SaveNotice): which file is kept and where, or
// why a save failed. Shared by the scenes that save; the player closes it with OK.
class CSaveNoticeDialog : public ovra::CGuiDialogEx {
public:
    enum Result { RESULT_OK = 2 };

    // Built hidden.
    explicit CSaveNoticeDialog(const ovra::CXmlNode& node,
                               ovra::IGuiEventReceiver* receiver = nullptr);

    void SetNotice(const SaveNotice& notice);
    // The text of the notice on show.
    std::string GetText();
    void OnControlClick(ovra::CGuiControl* control) override;

private:
    ovra::CLabel& Text();
};

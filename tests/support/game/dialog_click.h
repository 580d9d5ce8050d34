#pragma once

#include "gui/controls/control.h"
#include "gui/widget/gui_dialog.h"

#include <string>

// What a completed left click on the dialog's control of the id tells the dialog.
inline void ClickDialogControl(ovra::CGuiDialog& dialog, const std::string& id)
{
    dialog.OnControlClick(static_cast<ovra::CGuiControl*>(dialog.FindChild(id).get()));
}

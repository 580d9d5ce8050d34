/*
 * Sets the result of the first listed id that matches the click; no match leaves it unchanged.
 */
#include "Scenes/Menu/click_result_dialog.h"

#include "gui/controls/control.h"

void CClickResultDialog::OnControlClick(ovra::CGuiControl* control)
{
    for (const auto& [id, result] : _answers)
        if (control->GetId() == id) {
            _result = result;
            return;
        }
}

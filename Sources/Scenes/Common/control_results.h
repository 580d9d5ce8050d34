#pragma once

#include "gui/controls/control.h"
#include "gui/widget/resultable.h"

#include <initializer_list>

// A dialog's answer to a click: the result paired with the clicked control's id.
struct ControlResult {
    const char* id;
    int result;
};

// The result paired with the control's id, or `unchanged` when the table does not name it.
inline int ResultOfClick(const ovra::CGuiControl* control,
                         std::initializer_list<ControlResult> table, int unchanged)
{
    if (!control)
        return unchanged;
    for (const ControlResult& entry : table)
        if (control->GetId() == entry.id)
            return entry.result;
    return unchanged;
}

// What a dialog left this frame, read once: reading clears it. 0 for no dialog.
inline int TakeResult(ovra::AResultable* dialog)
{
    if (!dialog)
        return 0;
    const int result = dialog->_result;
    dialog->_result = 0;
    return result;
}

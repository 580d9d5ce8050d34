/*
 * Reports whether a widget is busy: an image answers for itself, a label through its inner label
 * object, and any other widget counts as not busy.
 */
#include "gui/controls/control_busy.h"

#include "gui/controls/image.h"
#include "gui/controls/label_control.h"

namespace ovra {

bool IsControlBusy(const boost::shared_ptr<AWidget>& control)
{
    if (auto* image = dynamic_cast<CGuiImage*>(control.get()))
        return image->IsBusy();
    if (auto* label = dynamic_cast<CGuiLabel*>(control.get()))
        return label->GetLabel().IsBusy();
    return false;
}

} // namespace ovra

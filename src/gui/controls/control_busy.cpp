#include "gui/controls/control_busy.h"

#include "gui/controls/image.h"

namespace ovra {

bool IsControlBusy(const boost::shared_ptr<AWidget>& control)
{
    if (auto* image = dynamic_cast<CGuiImage*>(control.get()))
        return image->IsBusy();
    return false;
}

} // namespace ovra

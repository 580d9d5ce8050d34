#pragma once

#include "engine/controls.h"
#include "gui/controls/winder.h"

// "TIMEWINDER": a winder whose number is a time in seconds, shown as a clock: "m:ss" under an
// hour, "h:mm:ss" from an hour on, in the whole seconds every shown time counts (WholeSeconds).
// Negative times show 0:00.
class CGuiTimeWinder : public ovra::CGuiWinder, public ovra::GuiControlCreator<CGuiTimeWinder> {
public:
    CGuiTimeWinder(const ovra::CXmlNode& node, ovra::IGuiEventReceiver* receiver);

    // The label's text changes only when the whole second shown does.
    void UpdateText() override;

private:
    int _last_second = -1;
};

/*
 * Formats the winder's value as a clock text and hands it to the label, once for each change of
 * whole second.
 */
#include "gui_time_winder.h"

#include "Scenes/Common/minutes_seconds.h"

#include <algorithm>
#include <cstdio>
#include <string>

CGuiTimeWinder::CGuiTimeWinder(const ovra::CXmlNode& node, ovra::IGuiEventReceiver* receiver)
    : CGuiWinder(node, receiver)
{
}

void CGuiTimeWinder::UpdateText()
{
    const int second = WholeSeconds(_value);
    if (second == _last_second)
        return;
    const unsigned whole = static_cast<unsigned>(second);
    // For example, 3725 seconds gives 1 hour, 2 minutes and 5 seconds, shown as 1:02:05.
    const unsigned hours = whole / 3600, minutes = whole / 60 % 60, seconds = whole % 60;
    char text[64];
    if (hours != 0)
        std::snprintf(text, sizeof text, "%u:%02u:%02u", hours, minutes, seconds);
    else
        std::snprintf(text, sizeof text, "%u:%02u", minutes, seconds);
    _label.SetParam(std::string(text));
    _last_second = second;
}

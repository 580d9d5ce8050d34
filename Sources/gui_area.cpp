/*
 * Builds the area from its node; it takes the mouse but no keyboard.
 */
#include "gui_area.h"

CGuiArea::CGuiArea(const ovra::CXmlNode& node, ovra::IGuiEventReceiver* receiver)
    : CGuiControl(node, receiver, ovra::KEYBOARD_NONE, ovra::MOUSE_TAKES)
{
}

std::string CGuiArea::GetDebugInfo(const ovra::CXmlNode&) const { return "area control"; }

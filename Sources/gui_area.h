#pragma once

#include "engine/controls.h"
#include "gui/controls/control.h"

// "AREA": an invisible control that only reports the mouse entering, leaving and resting on its
// rectangle to its receiver, so that hints can be bound to a part of a picture.
class CGuiArea : public ovra::CGuiControl, public ovra::GuiControlCreator<CGuiArea> {
public:
    CGuiArea(const ovra::CXmlNode& node, ovra::IGuiEventReceiver* receiver);

    bool Update(float) override { return true; }
    void Render() override {}
    std::string GetDebugInfo(const ovra::CXmlNode& node) const override;
};

#pragma once

#include "core/parsers.h"
#include "gui/controls/control.h"
#include "objects/label.h"

namespace ovra {

// What the label and winder controls share: one label, placed from the node's text
// description ("string", "style", "angle") at the control's position, laid out in a box when
// "width" and "height" are both above 0. It takes no input.
class AGuiTextControl : public CGuiControl {
public:
    AGuiTextControl(const CXmlNode& node, IGuiEventReceiver* receiver);
    // Built in code at (x, y), without a box.
    AGuiTextControl(const LabelDesc& text, float x, float y, int32_t mouse_transparency);

    bool OnMove(float* x, float* y) override;
    bool IsPointInside(float x, float y) override;
    void Render() override;
    std::string GetDebugInfo(const CXmlNode& node) const override;
    core::rect GetBounds() const override;

    CLabel& GetLabel() { return _label; }
    const CLabel& GetLabel() const { return _label; }

protected:
    // Mutable: the layout is brought up to date on demand, by const queries too.
    mutable CLabel _label;
};

} // namespace ovra

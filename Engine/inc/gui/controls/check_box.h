#pragma once

#include "engine/controls.h"
#include "gui/controls/control.h"
#include "resources/gui_control_kinds.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>

namespace ovra {

class CLabel;
class CSprite;

// "CHECKBOX": a box with a check mark that a left click on the box toggles, with an optional
// "Caption" (a text description with an "offset") five pixels right of the box, centred on it.
// Each toggle is told to the receiver.
class CGuiCheckBox : public CGuiControl, public GuiControlCreator<CGuiCheckBox> {
public:
    CGuiCheckBox(const CXmlNode& node, IGuiEventReceiver* receiver);
    ~CGuiCheckBox() override;

    // Tells the receiver only on a change.
    void SetChecked(bool checked);
    bool IsChecked() const { return _checked; }

    bool OnMove(float* x, float* y) override;
    bool IsPointInside(float x, float y) override;
    void OnMouseEnter() override;
    void OnCaptureReleased() override;
    void OnLeftDown() override;
    void OnLeftUp() override;
    bool Update(float dt) override;
    void Render() override;
    std::string GetDebugInfo(const CXmlNode& node) const override;
    core::rect GetBounds() const override;

private:
    void ApplyKind(const SGuiCheckBoxDesc* kind, const CXmlNode& node);
    void Toggle();

    int32_t _pressed = 0; // 1 while a press that began on the box is held
    bool _checked = false;
    boost::shared_ptr<CSprite> _box;
    boost::shared_ptr<CSprite> _check;
    boost::shared_ptr<CLabel> _caption;
    std::string _hover_sound;
    std::string _pressed_sound;
};

} // namespace ovra

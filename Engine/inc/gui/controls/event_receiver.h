#pragma once

#include "core/variant.h"

#include <cstdint>
#include <string>

namespace ovra {

class AGuiBaseButton;
class CGuiButtonGroup;
class CGuiCheckBox;
class CGuiControl;
class CGuiTextEdit;
class CGuiTrackBar;

// Hears the events of controls; every event does nothing unless overridden. A dialog is the
// receiver of its controls unless it was handed another.
class IGuiEventReceiver {
public:
    virtual void OnControlEnter(CGuiControl* control) { (void)control; }
    virtual void OnControlLeave(CGuiControl* control) { (void)control; }
    // The mouse rested on the control for its hold delay.
    virtual void OnControlHold(CGuiControl* control) { (void)control; }
    // The left button went down, went up after a press, and completed a click over it.
    virtual void OnControlPress(CGuiControl* control) { (void)control; }
    virtual void OnControlRelease(CGuiControl* control) { (void)control; }
    virtual void OnControlClick(CGuiControl* control) { (void)control; }
    // A latching or radio button went down or up.
    virtual void OnButtonDown(AGuiBaseButton* button) { (void)button; }
    virtual void OnButtonUp(AGuiBaseButton* button) { (void)button; }
    // Another mouse button (1 the right one).
    virtual void OnControlButtonDown(CGuiControl* control, int32_t button)
    {
        (void)control, (void)button;
    }
    virtual void OnControlButtonUp(CGuiControl* control, int32_t button)
    {
        (void)control, (void)button;
    }
    virtual void OnControlButtonClick(CGuiControl* control, int32_t button)
    {
        (void)control, (void)button;
    }
    // A typed character was refused; the text changed; Enter committed or Escape reverted it.
    virtual void OnEditRejected(CGuiTextEdit* edit) { (void)edit; }
    virtual void OnEditChanged(CGuiTextEdit* edit) { (void)edit; }
    virtual void OnEditFinished(CGuiTextEdit* edit) { (void)edit; }
    virtual void OnTrackBarChanged(CGuiTrackBar* track_bar) { (void)track_bar; }
    virtual void OnCheckBoxChanged(CGuiCheckBox* check_box) { (void)check_box; }
    // Free for the game's own use; the engine never sends it.
    virtual void OnControlNotify(const core::variant& a, const core::variant& b)
    {
        (void)a, (void)b;
    }
    // Key -1 and an empty caption when nothing is selected.
    virtual void OnGroupSelectionChanged(CGuiButtonGroup* group, int32_t key,
                                         const std::string& caption)
    {
        (void)group, (void)key, (void)caption;
    }
    virtual ~IGuiEventReceiver() = default;
};

} // namespace ovra

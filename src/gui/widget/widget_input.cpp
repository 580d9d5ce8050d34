/*
 * Handles a widget's input each frame: keyboard first, then a hit test at the cursor that updates
 * hover and focus, then mouse events through ProcessMouse. A widget holding the mouse capture
 * still gets mouse events while the cursor is outside.
 */
#include "gui/widget/widget.h"

#include "core/accessors.h"
#include "gui/widget/cursor_point.h"
#include "kernel/input.h"

namespace ovra {

void AWidget::ProcessInput(float dt)
{
    if (!IsActive())
        return;
    if (GetKeyboardMode() > KEYBOARD_NONE)
        ProcessKeyboard();
    if (GetMouseMode() == MOUSE_NONE)
        return;

    const core::point p = gui_impl::cursor_point();
    const bool pressed = kernel::mouse->IsAnyPressed();
    if (!HitTest(p)) {
        if (_hovered)
            MouseLeave();
        // A press outside takes the focus away.
        if (!_hovered && _focused && pressed)
            KillFocus();
        if (!HasMouseCapture())
            return;
    } else {
        // Pressing inside gives focus only to a widget that took the hover, so one whose
        // MouseEnter returned early gets no focus.
        if (!_hovered)
            MouseEnter();
        if (_hovered && !_focused && pressed)
            SetFocus();
    }
    ProcessMouse(dt);
}

bool AWidget::ProcessKeyboard()
{
    if (!IsActive() || GetKeyboardMode() == KEYBOARD_NONE)
        return false;
    OnKeyboardInput();
    // Only the focused widget drains the character queue; a GetChar result of 0 ends it.
    if (_focused && kernel::keyboard->HasChar()) {
        for (int c = kernel::keyboard->GetChar(); c != 0; c = kernel::keyboard->GetChar())
            OnChar(static_cast<uint32_t>(c));
    }
    OnKeyboardInputEnd();
    return true;
}

bool AWidget::ProcessMouse(float)
{
    if (!IsActive() || GetMouseMode() == MOUSE_NONE)
        return false;
    IMouse* mouse = kernel::mouse.get();
    // When a button is pressed and released in the same frame, only the down event fires, because
    // the release is checked only when no press is seen.
    if (mouse->IsPressed(MOUSE_LEFT))
        OnLeftDown();
    else if (mouse->IsReleased(MOUSE_LEFT))
        OnLeftUp();
    if (mouse->IsPressed(MOUSE_RIGHT))
        OnRightDown();
    else if (mouse->IsReleased(MOUSE_RIGHT))
        OnRightUp();
    if (const int wheel = mouse->GetWheel(); wheel != 0)
        OnWheel(wheel);
    const core::point delta(static_cast<float>(mouse->GetDeltaX()),
                            static_cast<float>(mouse->GetDeltaY()));
    if (delta != core::point())
        OnMouseMove(gui_impl::cursor_point(), delta);
    OnMouseInput();
    return true;
}

} // namespace ovra

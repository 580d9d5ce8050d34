/*
 * Drives the look and events of a button from mouse input and from code, in three modes: a click
 * button presses and springs back, a lock button toggles between down and up on each click, and a
 * radio button goes down on a click and comes up only when told to from code. The current look is
 * kept in _visual_state, and every change goes through SetState to SetVisualState. Lock and radio
 * modes also keep a latched _down flag and report it with OnButtonDown and OnButtonUp. Events
 * reach the receiver only when one is set.
 */
#include "gui/controls/base_button.h"

namespace ovra {

AGuiBaseButton::AGuiBaseButton(const CXmlNode& node, IGuiEventReceiver* receiver)
    : CGuiControl(node, receiver, KEYBOARD_FOCUSABLE, MOUSE_TAKES)
{
}

AGuiBaseButton::AGuiBaseButton(float x, float y, IGuiEventReceiver* receiver)
    : CGuiControl(receiver, KEYBOARD_FOCUSABLE, MOUSE_TAKES, core::rect(x, y, x, y), 0)
{
}

void AGuiBaseButton::SetState(int32_t state)
{
    // Repeated states are dropped here, so SetVisualState only sees real changes.
    if (state == _visual_state)
        return;
    _visual_state = state;
    SetVisualState(state);
}

int32_t AGuiBaseButton::HoverState() const
{
    return IsPressed() ? BUTTON_PRESSED : BUTTON_HOVER;
}

void AGuiBaseButton::SendPress()
{
    if (_receiver)
        _receiver->OnControlPress(this);
}

void AGuiBaseButton::SendRelease()
{
    if (_receiver)
        _receiver->OnControlRelease(this);
}

void AGuiBaseButton::SendClick()
{
    if (_receiver)
        _receiver->OnControlClick(this);
}

void AGuiBaseButton::SendDown()
{
    _down = true;
    if (_receiver)
        _receiver->OnButtonDown(this);
}

void AGuiBaseButton::SendUp()
{
    _down = false;
    if (_receiver)
        _receiver->OnButtonUp(this);
}

void AGuiBaseButton::SetDown(bool down, bool silent)
{
    // Only lock and radio buttons keep a latched down state and report OnButtonDown and
    // OnButtonUp.
    const bool latching = _mode == BUTTON_MODE_LOCK || _mode == BUTTON_MODE_RADIO;
    if (down) {
        // Pressing from code a button already shown as pressed sends nothing again; releasing
        // mirrors this at the next check.
        if (IsPressed())
            return;
        SendPress();
        SetState(BUTTON_PRESSED);
        if (!silent)
            PlaySound(_pressed_sound);
        if (latching)
            SendDown();
        return;
    }
    if (!IsPressed())
        return;
    SendRelease();
    // A release from code counts as a click only when the pointer is over the button, as with the
    // mouse.
    if (_hovered) {
        SendClick();
        SetState(BUTTON_HOVER);
    } else {
        SetState(BUTTON_NORMAL);
    }
    if (latching)
        SendUp();
}

void AGuiBaseButton::OnEnable() { SetState(_hovered ? BUTTON_HOVER : BUTTON_NORMAL); }

void AGuiBaseButton::OnDisable() { SetState(BUTTON_DISABLED); }

void AGuiBaseButton::OnMouseEnter()
{
    if (!IsPressed())
        PlaySound(_hover_sound);
    SetState(HoverState());
    CGuiControl::OnMouseEnter();
}

void AGuiBaseButton::OnMouseLeave()
{
    // While IsPressed holds, the pressed look stays after the pointer leaves; a disabled button
    // keeps its disabled look.
    if (_enabled)
        SetState(IsPressed() ? BUTTON_PRESSED : BUTTON_NORMAL);
    CGuiControl::OnMouseLeave();
}

void AGuiBaseButton::OnCaptureReleased()
{
    if (!_enabled)
        return;
    // A click button drops its pressed look when the capture ends; a latching button keeps its
    // look while it is down.
    if (_mode == BUTTON_MODE_CLICK)
        SetState(_hovered ? BUTTON_HOVER : BUTTON_NORMAL);
    else if (!_down)
        SetState(_hovered ? HoverState() : BUTTON_NORMAL);
}

void AGuiBaseButton::OnLeftDown()
{
    if (!_hovered)
        return;
    if (_mode != BUTTON_MODE_CLICK && _mode != BUTTON_MODE_LOCK && _mode != BUTTON_MODE_RADIO)
        return;
    // The look before the press tells OnLeftUp whether a latching button was already down, and it
    // is restored when the pointer is released elsewhere.
    _saved_state = _visual_state;
    // A lock button plays its sound on every press; click and radio buttons stay silent when
    // IsPressed already holds.
    if (_mode == BUTTON_MODE_LOCK || !IsPressed())
        PlaySound(_pressed_sound);
    SetState(BUTTON_PRESSED);
    SendPress();
}

void AGuiBaseButton::OnLeftUp()
{
    if (!IsPressed())
        return;
    // For example, a lock button that is down shows BUTTON_PRESSED, so the saved state is PRESSED;
    // released over it, the button turns to BUTTON_HOVER and sends OnButtonUp.
    const bool was_down = _saved_state == BUTTON_PRESSED;
    switch (_mode) {
    case BUTTON_MODE_CLICK:
        SendRelease();
        if (_hovered) {
            SetState(BUTTON_HOVER);
            SendClick();
        } else {
            SetState(BUTTON_NORMAL);
        }
        break;
    case BUTTON_MODE_LOCK:
        SendRelease();
        if (!_hovered) {
            SetState(_saved_state); // the press is undone
            break;
        }
        SetState(was_down ? BUTTON_HOVER : BUTTON_PRESSED);
        SendClick();
        if (was_down)
            SendUp();
        else
            SendDown();
        break;
    case BUTTON_MODE_RADIO:
        SendRelease();
        if (!_hovered) {
            SetState(_saved_state);
            break;
        }
        // The pressed look set by OnLeftDown is kept, so no SetState is needed here.
        SendClick();
        // A radio button that is down stays down.
        if (!was_down)
            SendDown();
        break;
    default:
        break;
    }
}

void AGuiBaseButton::OnRightDown() { NotifyButtonDown(1); }

void AGuiBaseButton::OnRightUp()
{
    NotifyButtonUp(1);
    // A right click is reported only when the pointer is still over the button at release.
    if (_hovered && _receiver)
        _receiver->OnControlButtonClick(this, 1);
}

} // namespace ovra

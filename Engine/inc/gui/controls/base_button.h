#pragma once

#include "gui/controls/control.h"
#include "resources/gui_button_kinds.h"

#include <cstdint>
#include <string>

namespace ovra {

// Visual states of a button.
enum EButtonVisualState : int32_t {
    BUTTON_NORMAL = 0,
    BUTTON_HOVER = 1,
    BUTTON_PRESSED = 2,
    BUTTON_DISABLED = 3,
};

// What every button shares: four visual states, the modes of its kind (a push button, a
// latching button, a radio button), a hover and a pressed sound, and the events it sends its
// receiver. A concrete button shows the states through SetVisualState.
//
// A latching button goes down on one click and up on the next; a radio button goes down by
// the mouse and only up by code (SetDown), as a button group does. Buttons take the keyboard
// focus when clicked but react to no key.
class AGuiBaseButton : public CGuiControl {
public:
    AGuiBaseButton(const CXmlNode& node, IGuiEventReceiver* receiver);
    // A button built in code at (x, y), with no size until its kind gives one.
    AGuiBaseButton(float x, float y, IGuiEventReceiver* receiver);

    virtual void SetVisualState(int32_t state) = 0;

    // The common head of a glyph or button kind (size, mode, sounds). Null logs the "kind not
    // set" warning and gives false; a button of size 0 by 0 takes the kind's size.
    template <class Kind>
    bool ApplyKind(const Kind* kind)
    {
        if (!CheckKindSet(kind, "Button '%s': kind not set. Control ignored."))
            return false;
        TakeKindSize(kind->_width, kind->_height);
        _mode = kind->_mode;
        _hover_sound = kind->_hover_sound;
        _pressed_sound = kind->_pressed_sound;
        return true;
    }

    // Shows the state when it differs from the current one.
    void SetState(int32_t state);
    int32_t GetState() const { return _visual_state; }
    bool IsPressed() const { return _visual_state == BUTTON_PRESSED; }
    // The latched state of a LOCK or RADIO button.
    bool IsDown() const { return _down; }
    int32_t GetMode() const { return _mode; }
    // Presses or releases the button by code, with the events a click would send; silent
    // presses play no sound.
    void SetDown(bool down, bool silent);

    void OnEnable() override;
    void OnDisable() override;
    void OnMouseEnter() override;
    void OnMouseLeave() override;
    void OnCaptureReleased() override;
    void OnLeftDown() override;
    void OnLeftUp() override;
    void OnRightDown() override;
    void OnRightUp() override;

protected:
    int32_t _visual_state = -1;
    int32_t _saved_state = -1; // the state when the left button went down on the button
    bool _down = false;
    // A button made without a kind is a push button.
    int32_t _mode = BUTTON_MODE_CLICK;
    std::string _hover_sound;
    std::string _pressed_sound;

private:
    // The state a hover shows: a pressed button stays pressed.
    int32_t HoverState() const;
    void SendPress();
    void SendRelease();
    void SendClick();
    void SendDown();
    void SendUp();
};

} // namespace ovra

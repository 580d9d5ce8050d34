#pragma once

#include "core/geometry.h"

namespace ovra {

// Mouse buttons of IMouse.
enum EMouseButton : int { MOUSE_LEFT = 0, MOUSE_RIGHT = 1, MOUSE_MIDDLE = 2 };

// Scan codes of the keys the game reads by name.
enum EKeyCode : int {
    KEY_ESCAPE = 1,
    KEY_F3 = 61,
    KEY_F4 = 62,
    KEY_F7 = 65,
    KEY_F8 = 66,
    KEY_F9 = 67,
    KEY_PAGE_UP = 201,
    KEY_END = 207,
    KEY_PAGE_DOWN = 209
};

// Key numbers of IKeyboard beyond the scan codes 0..255: true when either key of the pair is.
enum EKeyPair : int { KEY_SHIFT = 256, KEY_ALT = 257, KEY_CTRL = 258, KEY_WINDOWS = 259 };

// The per-frame snapshot of the mouse. Positions and movements are in logical (world) units.
// "Pressed" means the button went down this frame, "released" that it went up this frame,
// "down" that it is held now; buttons other than 0..2 give false.
class IMouse {
public:
    // 1..20; 0 goes back to the system's speed; larger values are clamped.
    virtual void SetSpeed(int speed) = 0;
    virtual int GetSpeed() const = 0;
    virtual bool IsInside() const = 0;
    virtual void SetSwapButtons(bool swap) = 0;
    virtual void SetPosition(int x, int y) = 0;
    virtual core::point GetPosition() const = 0;
    virtual void GetPosition(int& x, int& y) const = 0;
    virtual int GetX() const = 0;
    virtual int GetY() const = 0;
    virtual void GetDelta(int& dx, int& dy) const = 0;
    virtual int GetDeltaX() const = 0;
    virtual int GetDeltaY() const = 0;
    // Whole wheel steps of this frame, positive away from the user.
    virtual int GetWheel() const = 0;
    virtual bool IsPressed(int button) const = 0;
    virtual bool IsAnyPressed() const = 0;
    virtual bool IsReleased(int button) const = 0;
    virtual bool IsAnyReleased() const = 0;
    virtual bool IsDown(int button) const = 0;
    virtual bool IsAnyDown() const = 0;
    virtual ~IMouse() = default;
};

// The per-frame snapshot of the keyboard. Keys are keyboard scan codes 0..255 (1 Escape,
// 28 Enter, 57 Space, extended keys with 128 added: 156 keypad Enter, 157 right Ctrl ...) and
// the pairs of EKeyPair; other numbers give false. Characters typed before this frame's poll
// can be read during this frame only.
class IKeyboard {
public:
    virtual bool IsPressed(int key) const = 0;
    virtual bool IsAnyPressed() const = 0;
    virtual bool IsReleased(int key) const = 0;
    virtual bool IsAnyReleased() const = 0;
    virtual bool IsDown(int key) const = 0;
    virtual bool IsAnyDown() const = 0;
    virtual bool HasChar() const = 0;
    // The oldest unread character (a UTF-16 unit), or 0 when none is left.
    virtual int GetChar() = 0;
    virtual ~IKeyboard() = default;
};

class IInput {
public:
    // A button or key went down this frame.
    virtual bool IsAnyPressed() const = 0;
    // A button or key is held.
    virtual bool IsAnyDown() const = 0;
    virtual ~IInput() = default;
};

// The main loop's side of the input.
class IInputInternal {
public:
    // Holds the keys as they are for the next 100 ms (called when the window is activated),
    // so that the keys of the activating click or shortcut give no edges.
    virtual void Suspend() = 0;
    // Takes the new snapshot; called first in every frame.
    virtual void Update() = 0;
    // Called last in every frame.
    virtual void EndFrame() = 0;
    virtual ~IInputInternal() = default;
};

} // namespace ovra

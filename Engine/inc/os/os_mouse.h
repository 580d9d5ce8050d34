#pragma once

#include "core/geometry.h"

struct SDL_Window;

namespace ovra {

// The system pointer's settings and position.
class IOsMouse {
public:
    // 1 to 20.
    virtual int GetMouseSpeed() = 0;
    // Clamped to 1..20; kept for this session only.
    virtual void SetMouseSpeed(int speed) = 0;
    // The primary and secondary buttons are not swapped.
    virtual bool IsButtonsNormal() = 0;
    // In the window's client coordinates; inside, when given, tells whether the cursor is over
    // the client area of this window.
    virtual core::ipoint GetCursorPos(SDL_Window* window, bool* inside) = 0;
    virtual bool SetCursorPos(SDL_Window* window, const core::ipoint& position) = 0;
    virtual ~IOsMouse() = default;
};

} // namespace ovra

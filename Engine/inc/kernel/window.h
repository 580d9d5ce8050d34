#pragma once

#include <cstdint>
#include <string>

struct SDL_Window;

namespace ovra {

// The system window the engine draws into.
using WindowHandle = SDL_Window*;

// Kinds of window callbacks.
enum EWindowCallback : int {
    ACTIVATE = 0,
    DEACTIVATE = 1,
    MODE_CHANGED = 2,
    PAINT = 3,
    SET_CURSOR = 4,
    CLOSE = 5,
};

// A key went down (_type 0) or up (_type 1). _scan_code is the keyboard's set-1 scan code
// (0x1C Enter, 0x39 Space, extended keys with 0x80 added); _char a typed UTF-16 code unit or 0.
struct SWindowKeyEvent {
    int32_t _type = 0;
    int32_t _scan_code = 0;
    int32_t _char = 0;
    bool _repeat = false;
};

// Mouse event kinds of SWindowMouseEvent::_type.
enum EWindowMouseEvent : int {
    MOUSE_MOVE = 0,
    MOUSE_RIGHT_DOWN = 1,
    MOUSE_MIDDLE_DOWN = 2,
    MOUSE_LEFT_DOWN = 3,
    MOUSE_BUTTON_UP = 4,
    MOUSE_WHEEL = 10,
};

// Position in client pixels; _wheel in whole steps for MOUSE_WHEEL, else 0.
struct SWindowMouseEvent {
    int32_t _type = 0;
    float _x = 0.0f;
    float _y = 0.0f;
    int32_t _wheel = 0;
};

// Callbacks and listeners return true to stop the dispatch to later entries.
using WindowCallback = bool (*)();
using WindowKeyListener = bool (*)(const SWindowKeyEvent*);
using WindowMouseListener = bool (*)(const SWindowMouseEvent*);

class IWindow {
public:
    virtual WindowHandle GetHandle() const = 0;
    virtual const std::string& GetAppName() const = 0;
    virtual bool IsActive() const = 0;
    virtual bool IsWindowed() const = 0;
    virtual void SetWindowed(bool windowed) = 0;
    // which: 0 current, 1 windowed, 2 full screen.
    virtual int GetWidth(int which) const = 0;
    virtual int GetHeight(int which) const = 0;
    virtual ~IWindow() = default;
};

class IWindowInternal {
public:
    virtual void AddKeyboardListener(WindowKeyListener listener) = 0;
    virtual void AddMouseListener(WindowMouseListener listener) = 0;
    virtual void SetCallback(int kind, WindowCallback callback) = 0;
    virtual void RemoveKeyboardListener(WindowKeyListener listener) = 0;
    virtual void RemoveMouseListener(WindowMouseListener listener) = 0;
    virtual void OffCallback(int kind, WindowCallback callback) = 0;
    virtual ~IWindowInternal() = default;
};

} // namespace ovra

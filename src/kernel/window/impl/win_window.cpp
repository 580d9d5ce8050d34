#include "kernel/window/impl/win_window.h"

#include "core/report.h"
#include "core/strings.h"
#include "kernel/kernel_log.h"
#include "kernel/window/impl/client_area.h"
#include "kernel/window/impl/scan_codes.h"
#include "kernel/window/impl/window_icon.h"

#include "display_loss/display_loss.h"

#include <SDL2/SDL.h>

#include <sys/sysinfo.h>
#include <sys/utsname.h>

namespace ovra::kernel_impl {
namespace {

const char* const unknown_state_text = "CWinWindow: unknown window state encountered.";

int WindowEventWatch(void* window, SDL_Event* event)
{
    static_cast<CWinWindow*>(window)->HandleEvent(*event);
    return 1;
}

// Without a display SDL falls back to a driver that draws nowhere, and the program would run
// unseen; that is only right when someone asked for such a driver by name.
bool HasDisplay()
{
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (asked && *asked)
        return true;
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && SDL_strcmp(driver, "offscreen") != 0 && SDL_strcmp(driver, "dummy") != 0;
}

// How long a window manager may take to carry out a change of the window's size.
constexpr unsigned window_manager_reply_ms = 1000;

int ModeSide(int mode)
{
    return mode == 3 || mode == 4 ? 1 : 0;
}

} // namespace

core::singleton_ref<IWindowManager> CreateWindowManager(const SWindowCreateDesc& desc)
{
    return core::make_singleton<CWinWindow, IWindowManager>(desc);
}

CWinWindow::CWinWindow(const SWindowCreateDesc& desc)
    : _app_name(desc._title), _icon_id(desc._icon_id)
{
    LogSystem();

    if (ModeSide(desc._mode)) {
        _windowed_width = _fullscreen_width = 1024;
        _windowed_height = _fullscreen_height = 768;
    }
    _windowed = desc._windowed;

    // The window's close callbacks decide whether closing ends the program.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        OVRA_REPORT(core::report_crush,
                    core::format("Can't register window class (%s)", SDL_GetError()));
    if (!HasDisplay()) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        OVRA_REPORT(core::report_crush, "Can't register window class (no display is available)");
    }
    _video_started = true;

    if (desc._fullscreen_desktop_size) {
        SDL_DisplayMode desktop{};
        if (SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
            _fullscreen_width = desktop.w;
            _fullscreen_height = desktop.h;
        }
    }

    try {
        CreateSystemWindow();
    } catch (...) {
        // The destructor of a half-made window does not run: without this the next window
        // would find the video started on the driver that failed.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw;
    }
    // A display that goes away must not take the window's teardown with it.
    display_loss::NoteDisplayLoss();
    SDL_AddEventWatch(&WindowEventWatch, this);
    SDL_ShowWindow(_window);
    _active = true;
    // Where full screen is not granted the game starts in its window.
    if (!_windowed && !ShowFullScreen()) {
        ShowWindowed();
        _windowed = true;
    }
    _width = _windowed ? _windowed_width : _fullscreen_width;
    _height = _windowed ? _windowed_height : _fullscreen_height;
}

CWinWindow::~CWinWindow()
{
    if (!_video_started)
        return;
    SDL_DelEventWatch(&WindowEventWatch, this);
    // Through a dead connection SDL would wait for ever for the window's unmapping; the process
    // ends, and the window with it.
    if (display_loss::IsDisplayLost())
        return;
    if (_window)
        SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void CWinWindow::LogSystem() const
{
    utsname system{};
    if (uname(&system) == 0)
        log_print(4, true, core::format("OS: %s %s", system.sysname, system.release));
    struct sysinfo memory {};
    if (sysinfo(&memory) == 0) {
        const unsigned long long unit = memory.mem_unit ? memory.mem_unit : 1;
        log_print(4, false,
                  core::format("Memory: %llu Mb total, %llu Mb free",
                               (memory.totalram * unit) >> 20, (memory.freeram * unit) >> 20));
    }
}

void CWinWindow::CreateSystemWindow()
{
    // The graphics device makes an OpenGL 3.3 core context on this window.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);

    // Made in a window; full screen is asked for once it shows, as a switch would ask for it.
    _window =
        SDL_CreateWindow(_app_name.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         _windowed_width, _windowed_height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!_window)
        OVRA_REPORT(core::report_crush,
                    core::format("Can't create window (%s)", SDL_GetError()));
    SetWindowIcon(_window, _icon_id);
}

void CWinWindow::SetWindowed(bool windowed)
{
    if (!_window || windowed == _windowed)
        return;
    log_debug(
        core::format("Application toggling to %s mode...", windowed ? "windowed" : "full screen"));
    if (windowed) {
        ShowWindowed();
    } else if (!ShowFullScreen()) {
        ShowWindowed();
        return;
    }
    _windowed = windowed;
    _width = windowed ? _windowed_width : _fullscreen_width;
    _height = windowed ? _windowed_height : _fullscreen_height;
    Raise(MODE_CHANGED);
}

// The picture is drawn for the full-screen size and the pointer read against it, so the mode
// counts as full screen only once the drawing area has that size. A window manager is asked
// first; where none is, or it does not answer, the window covers the display without a frame,
// which is what full screen is to a window system without full-screen states.
bool CWinWindow::ShowFullScreen()
{
    const core::ipoint full{_fullscreen_width, _fullscreen_height};
    if (HasWindowManager(_window)) {
        SDL_SetWindowFullscreen(_window, SDL_WINDOW_FULLSCREEN_DESKTOP);
        if (AwaitClientAreaSize(_window, full, window_manager_reply_ms))
            return true;
        SDL_SetWindowFullscreen(_window, 0);
    }
    SDL_Rect display{};
    SDL_GetDisplayBounds(0, &display);
    SDL_SetWindowBordered(_window, SDL_FALSE);
    SDL_SetWindowPosition(_window, display.x, display.y);
    SDL_SetWindowSize(_window, full.x, full.y);
    SDL_RaiseWindow(_window);
    if (AwaitClientAreaSize(_window, full, window_manager_reply_ms))
        return true;
    const core::ipoint given = ClientAreaSize(_window);
    log_warning(core::format("Full screen was not granted (the window is %d x %d, not %d x %d): "
                             "the game stays in a window.",
                             given.x, given.y, full.x, full.y));
    return false;
}

void CWinWindow::ShowWindowed()
{
    SDL_SetWindowFullscreen(_window, 0);
    SDL_SetWindowBordered(_window, SDL_TRUE);
    SDL_SetWindowSize(_window, _windowed_width, _windowed_height);
    SDL_SetWindowPosition(_window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    AwaitClientAreaSize(_window, {_windowed_width, _windowed_height}, window_manager_reply_ms);
}

int CWinWindow::GetWidth(int which) const
{
    switch (which) {
    case 0: return _width;
    case 1: return _windowed_width;
    case 2: return _fullscreen_width;
    default: OVRA_REPORT(core::report_crush, unknown_state_text); return 0;
    }
}

int CWinWindow::GetHeight(int which) const
{
    switch (which) {
    case 0: return _height;
    case 1: return _windowed_height;
    case 2: return _fullscreen_height;
    default: OVRA_REPORT(core::report_crush, unknown_state_text); return 0;
    }
}

void CWinWindow::AddKeyboardListener(WindowKeyListener listener) { _key_listeners.add(listener); }
void CWinWindow::AddMouseListener(WindowMouseListener listener) { _mouse_listeners.add(listener); }

void CWinWindow::RemoveKeyboardListener(WindowKeyListener listener)
{
    _key_listeners.remove(listener);
}

void CWinWindow::RemoveMouseListener(WindowMouseListener listener)
{
    _mouse_listeners.remove(listener);
}

void CWinWindow::SetCallback(int kind, WindowCallback callback)
{
    if (kind < 0 || kind >= callback_kinds) {
        log_warning("CWinWindow: try set unrecognized callback.");
        return;
    }
    _callbacks[kind].add(callback);
}

void CWinWindow::OffCallback(int kind, WindowCallback callback)
{
    if (kind < 0 || kind >= callback_kinds) {
        log_warning("CWinWindow: try off unrecognized callback.");
        return;
    }
    _callbacks[kind].remove(callback);
}

void CWinWindow::HandleEvent(const SDL_Event& event)
{
    if (!_window)
        return;
    if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_KEYDOWN)
        ActivateByPlayer();
    switch (event.type) {
    case SDL_WINDOWEVENT:
        if (event.window.windowID == SDL_GetWindowID(_window))
            HandleWindowEvent(event.window);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: HandleKey(event.key); break;
    case SDL_TEXTINPUT: HandleText(event.text); break;
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL: HandleMouse(event); break;
    default: break;
    }
}

void CWinWindow::HandleWindowEvent(const SDL_WindowEvent& event)
{
    switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_RESTORED:
        SetActive((SDL_GetWindowFlags(_window) & SDL_WINDOW_MINIMIZED) == 0);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED: SetActive(false); break;
    case SDL_WINDOWEVENT_EXPOSED:
        if (_active)
            Raise(PAINT);
        break;
    case SDL_WINDOWEVENT_ENTER: Raise(SET_CURSOR); break;
    case SDL_WINDOWEVENT_CLOSE:
        if (_callbacks[CLOSE].empty() || Raise(CLOSE))
            Close();
        break;
    default: break;
    }
}

// A press in the window is the player at it, whatever the focus said: without a window manager
// (a virtual display, a kiosk) nobody gives back a focus the window once lost, and the loop,
// which draws nothing while its window is inactive, stood still however often the player
// clicked. The press takes the keyboard focus back as a window manager would.
void CWinWindow::ActivateByPlayer()
{
    if (_active || (SDL_GetWindowFlags(_window) & SDL_WINDOW_MINIMIZED) != 0)
        return;
    if (SDL_GetKeyboardFocus() != _window)
        SDL_SetWindowInputFocus(_window);
    SetActive(true);
}

void CWinWindow::SetActive(bool active)
{
    if (active == _active)
        return;
    _active = active;
    Raise(active ? ACTIVATE : DEACTIVATE);
}

void CWinWindow::Close()
{
    log_debug("Close application...");
    if (!display_loss::IsDisplayLost())
        SDL_DestroyWindow(_window);
    _window = nullptr;
    _active = false;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

void CWinWindow::HandleKey(const SDL_KeyboardEvent& event)
{
    const bool down = event.type == SDL_KEYDOWN;
    const bool alt = (event.keysym.mod & KMOD_ALT) != 0;
    if (down && alt && event.keysym.scancode == SDL_SCANCODE_RETURN) {
        SetWindowed(!IsWindowed());
        return;
    }
    SWindowKeyEvent key;
    key._type = down ? 0 : 1;
    key._scan_code = ToKeyScanCode(event.keysym.scancode);
    key._repeat = event.repeat != 0;
    _key_listeners.dispatch(&key);
}

// Typed text arrives apart from the key that made it: one key-down event per UTF-16 unit,
// without a scan code.
void CWinWindow::HandleText(const SDL_TextInputEvent& event)
{
    const char* position = event.text;
    const char* const end = position + SDL_strlen(event.text);
    while (position < end) {
        const uint32_t length = core::utf8_sequence_length(static_cast<uint8_t>(*position));
        if (length == 0 || position + length > end)
            break;
        uint32_t code_point = core::utf8_decode(position, end);
        position += length;
        SWindowKeyEvent key;
        if (code_point >= 0x10000) {
            code_point -= 0x10000;
            key._char = static_cast<int32_t>(0xD800 + (code_point >> 10));
            _key_listeners.dispatch(&key);
            code_point = 0xDC00 + (code_point & 0x3FF);
        }
        key._char = static_cast<int32_t>(code_point);
        _key_listeners.dispatch(&key);
    }
}

void CWinWindow::HandleMouse(const SDL_Event& event)
{
    SWindowMouseEvent mouse;
    switch (event.type) {
    case SDL_MOUSEMOTION:
        Raise(SET_CURSOR);
        mouse._type = MOUSE_MOVE;
        mouse._x = static_cast<float>(event.motion.x);
        mouse._y = static_cast<float>(event.motion.y);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT)
            mouse._type = MOUSE_LEFT_DOWN;
        else if (event.button.button == SDL_BUTTON_RIGHT)
            mouse._type = MOUSE_RIGHT_DOWN;
        else if (event.button.button == SDL_BUTTON_MIDDLE)
            mouse._type = MOUSE_MIDDLE_DOWN;
        else
            return;
        if (event.type == SDL_MOUSEBUTTONUP)
            mouse._type = MOUSE_BUTTON_UP;
        mouse._x = static_cast<float>(event.button.x);
        mouse._y = static_cast<float>(event.button.y);
        break;
    default: {
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        mouse._type = MOUSE_WHEEL;
        mouse._x = static_cast<float>(x);
        mouse._y = static_cast<float>(y);
        mouse._wheel = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y
                                                                        : event.wheel.y;
        break;
    }
    }
    _mouse_listeners.dispatch(&mouse);
}

} // namespace ovra::kernel_impl

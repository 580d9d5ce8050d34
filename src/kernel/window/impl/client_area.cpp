#include "kernel/window/impl/client_area.h"

// Compiled apart from the other sources: Xlib's macros (None, Status, Bool) would rename
// theirs.
#include <SDL2/SDL_syswm.h>
#include <SDL2/SDL_timer.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace ovra::kernel_impl {

core::ipoint ClientAreaSize(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
        Display* const display = info.info.x11.display;
        // Everything asked of the server so far is carried out before the size is read.
        XSync(display, False);
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(display, info.info.x11.window, &attributes) != 0)
            return {attributes.width, attributes.height};
    }
    core::ipoint size;
    SDL_GetWindowSizeInPixels(window, &size.x, &size.y);
    return size;
}

bool HasWindowManager(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return true;
    // A window manager of the desktop standards names its own window on the root window.
    Display* const display = info.info.x11.display;
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None)
        return false;
    Atom type = None;
    int format = 0;
    unsigned long items = 0, left = 0;
    unsigned char* value = nullptr;
    const bool named =
        XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW,
                           &type, &format, &items, &left, &value) == Success &&
        type == XA_WINDOW && items == 1;
    if (value)
        XFree(value);
    return named;
}

bool AwaitClientAreaSize(SDL_Window* window, core::ipoint size, unsigned limit_ms)
{
    const Uint64 deadline = SDL_GetTicks64() + limit_ms;
    for (;;) {
        if (ClientAreaSize(window) == size)
            return true;
        if (SDL_GetTicks64() >= deadline)
            return false;
        SDL_Delay(10);
    }
}

} // namespace ovra::kernel_impl

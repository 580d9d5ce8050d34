#include "single_instance/single_instance.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>

namespace single_instance {
namespace {

// A window that is already gone must not end the program: X errors are dropped.
int ignore_error(Display*, XErrorEvent*) { return 0; }

// The window manager's way: a request to make the window active.
void ask_window_manager(Display* display, Window window)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = 2; // from a user's action
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

} // namespace

unsigned long X11WindowOf(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return 0;
    return info.info.x11.window;
}

bool RaiseX11Window(unsigned long window)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    const auto previous_handler = XSetErrorHandler(&ignore_error);
    XWindowAttributes attributes{};
    const bool exists = window != 0 && XGetWindowAttributes(display, window, &attributes) != 0;
    if (exists) {
        ask_window_manager(display, window);
        XMapRaised(display, window);
        XSetInputFocus(display, window, RevertToParent, CurrentTime);
    }
    XSync(display, False);
    XSetErrorHandler(previous_handler);
    XCloseDisplay(display);
    return exists;
}

} // namespace single_instance

/*
 * Opens its own X connection and maps a 32x32 white window at the root's top left. It waits until
 * the window is shown, then gives it the input focus. The destructor destroys the window, and
 * HasFocus asks the server whether that window holds the focus.
 */
#include "x_focus_thief.h"

#include <X11/Xlib.h>

x_focus_thief::x_focus_thief(const std::string& display, const std::string& xauthority)
    : _display(open_x_display(display, xauthority))
{
    if (!_display)
        return;
    Display* const connection = _display.get();
    _window = XCreateSimpleWindow(connection, DefaultRootWindow(connection), 0, 0, 32, 32, 0, 0,
                                  WhitePixel(connection, DefaultScreen(connection)));
    XSelectInput(connection, _window, StructureNotifyMask);
    XMapRaised(connection, _window);
    // Focus can only go to a window that is shown.
    for (XEvent event;;) {
        // Blocks until the server reports the map; other structure events for the window are
        // skipped.
        XWindowEvent(connection, _window, StructureNotifyMask, &event);
        if (event.type == MapNotify)
            break;
    }
    XSetInputFocus(connection, _window, RevertToParent, CurrentTime);
    XSync(connection, False);
}

x_focus_thief::~x_focus_thief()
{
    if (!_display || !_window)
        return;
    XDestroyWindow(_display.get(), _window);
    XSync(_display.get(), False);
}

bool x_focus_thief::HasFocus() const
{
    if (!_display || !_window)
        return false;
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(_display.get(), &focus, &revert);
    return focus == _window;
}

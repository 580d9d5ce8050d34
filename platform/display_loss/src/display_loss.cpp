#include "display_loss/display_loss.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>

#include <atomic>
#include <csignal>

namespace display_loss {
namespace {

// Xlib's handlers take no data of the caller's: what they need lives for the process.
struct SWatch {
    Window window = 0;
    XErrorHandler previous = nullptr;
    XIOErrorHandler previous_io = nullptr;
    std::atomic<bool> lost{false};
};

SWatch& watch()
{
    static SWatch state;
    return state;
}

void end_once()
{
    if (watch().lost.exchange(true))
        return;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

// Returning from both keeps the process: Xlib marks the connection dead, and its later calls
// do nothing. Xlib's own first handler would end the process itself.
int on_io_error(Display*)
{
    end_once();
    return 0;
}

void on_connection_lost(Display*, void*) { end_once(); }

// Noted first: the handler after it (Xlib's default) ends the process, whose exit-time teardown
// must then find the loss.
int note_then_go_on(Display* display)
{
    watch().lost = true;
    return watch().previous_io ? watch().previous_io(display) : 0;
}

int on_error(Display* display, XErrorEvent* error)
{
    SWatch& state = watch();
    if (error->resourceid == state.window)
        end_once();
    // Once the window or the display is gone, every error follows from it.
    if (state.lost)
        return 0;
    return state.previous ? state.previous(display, error) : 0;
}

} // namespace

void NoteDisplayLoss()
{
    const XIOErrorHandler previous = XSetIOErrorHandler(&note_then_go_on);
    if (previous != &note_then_go_on)
        watch().previous_io = previous;
}

bool IsDisplayLost() { return watch().lost; }

void EndOnDisplayLoss(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return;
    // A write to a closed connection would end the process before Xlib sees the loss.
    std::signal(SIGPIPE, SIG_IGN);
    watch().window = info.info.x11.window;
    watch().previous = XSetErrorHandler(&on_error);
    XSetIOErrorHandler(&on_io_error);
    XSetIOErrorExitHandler(info.info.x11.display, &on_connection_lost, nullptr);
}

} // namespace display_loss

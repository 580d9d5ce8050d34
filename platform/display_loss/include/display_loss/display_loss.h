#pragma once

struct SDL_Window;

namespace display_loss {

// For every program with a window: a lost connection to the X display is noted before the I/O
// error handler that was set goes on (Xlib's own ends the process), so that what still runs at
// the process's end (the window's and the GL context's teardown) leaves the dead connection
// alone. Called once the window system is started, from the main thread.
void NoteDisplayLoss();

// From now on, losing the connection to the X display or the window (destroyed by another
// client) queues SDL's quit event, as a close request does, instead of ending the process; see
// README.md. Nothing changes for a window that is not on X11. Called once, from the main thread.
void EndOnDisplayLoss(SDL_Window* window);

// The display or the window is gone: nothing may be drawn, shown or torn down through it.
bool IsDisplayLost();

} // namespace display_loss

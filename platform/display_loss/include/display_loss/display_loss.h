#pragma once

struct SDL_Window;

namespace display_loss {

// From now on, losing the connection to the X display or the window (destroyed by another
// client) queues SDL's quit event, as a close request does, instead of ending the process; see
// README.md. Nothing changes for a window that is not on X11. Called once, from the main thread.
void EndOnDisplayLoss(SDL_Window* window);

} // namespace display_loss

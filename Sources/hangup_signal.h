#pragma once

// A hang-up (the terminal closed, the desktop session ending) ends the game as a request to
// terminate does: through the engine's quit, with the exit save, and with code 0. Without this
// the system's default for SIGHUP would end the game at once and lose the play since the last
// save. Called once SDL has taken SIGTERM, which it turns into its quit event. A start that
// ignores hang-ups keeps ignoring them.
void TreatHangupAsTerminate();

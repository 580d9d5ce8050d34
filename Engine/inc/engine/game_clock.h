#pragma once

namespace ovra::engine {

// The game clock in milliseconds: the loop's time, which advances only by frame steps; 0 while
// there is no loop.
int time_ms();

} // namespace ovra::engine

// The play time of the level in play, in milliseconds; 0 when no level is in play. The game
// defines it; the engine's own definition, used when the game has none, returns 0.
int GetLevelPlayTimeMs();

#pragma once

// The stopwatches of the program's start: 1 times the engine start and then the game start, 2
// the whole start.
inline constexpr int start_stopwatch = 1;
inline constexpr int total_stopwatch = 2;

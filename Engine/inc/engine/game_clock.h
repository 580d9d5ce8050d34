#pragma once

namespace ovra::engine {

// The game clock in milliseconds: the loop's time, which advances only by frame steps; 0 while
// there is no loop.
int time_ms();

} // namespace ovra::engine

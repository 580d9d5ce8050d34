#pragma once

// A wait in seconds from data as the whole milliseconds of a timer: truncated, and 0 for a
// negative or not-a-number wait.
unsigned WaitMs(float seconds);

#pragma once

#include <cstdint>

// A time read from data in seconds as a timer's milliseconds; nothing below 0 and nothing out
// of range, whatever the data holds. Cut toward zero, or rounded to the nearest millisecond.
uint32_t MillisecondsCut(float seconds);
uint32_t MillisecondsRounded(float seconds);

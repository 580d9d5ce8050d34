/*
 * Converts a wait given in seconds into timer milliseconds, never below zero.
 */
#include "wait_ms.h"

#include "core/float_utils.h"

#include <algorithm>

unsigned WaitMs(float seconds)
{
    return static_cast<unsigned>(std::max(0, ovra::core::saturate_to_int(seconds * 1000.0f)));
}

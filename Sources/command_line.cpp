/*
 * Turns a command-line argument into the debug start level, clamping the parsed long to int's
 * range.
 */
#include "command_line.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

std::optional<int> DebugStartLevel(const char* argument)
{
    if (!argument || argument[0] == '\0')
        return std::nullopt;
    const long value = std::strtol(argument, nullptr, 10);
    return static_cast<int>(std::clamp<long>(value, INT_MIN, INT_MAX));
}

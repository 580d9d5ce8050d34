#pragma once

#include <optional>

// The level a debug start begins with: the first argument read as a whole number (leading
// blanks, a sign, decimal digits; 0 when there are none, held to int's range). No argument, or
// an empty one, gives none.
std::optional<int> DebugStartLevel(const char* argument);

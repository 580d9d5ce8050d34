#pragma once

#include <string>

// Writes a whole file so that a failure never costs the old one: the bytes go to a temporary
// file in the same folder, which is flushed to the disk, closed with its result checked and
// then renamed over the target. A failure is logged and leaves the target as it was.
bool WriteFileSafely(const std::string& path, const std::string& bytes);

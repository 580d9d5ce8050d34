#pragma once

#include <cstdint>
#include <streambuf>

// A count or length that an input archive reads is checked against the bytes still in its
// stream before anything is reserved for it: every counted item and every character takes at
// least a byte, so a larger one is damaged or hostile. It fails the load with the library's
// stream error, as a stream cut short does.
void RefuseLengthBeyondStream(std::uintmax_t length, std::streambuf& stream);

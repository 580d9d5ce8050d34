#pragma once

#include <cstdarg>
#include <cstdint>
#include <string>

namespace ovra::core {

// printf-style into at most 255 characters; longer output is cut.
std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string vformat(const char* fmt, va_list args) __attribute__((format(printf, 1, 0)));

// In place: '\' becomes '/', everything else lower case, runs of '/' collapse to one except a
// leading "//", which stays.
void normalize_path(std::string& path);

// UTF-8 over byte strings, stepping by the lead byte's sequence length. Every step stops at
// the end of the text, so a truncated sequence never reads past it.
uint32_t utf8_sequence_length(uint8_t lead);
// Decodes the code point at position (end marks the end of the text).
uint32_t utf8_decode(const char* position, const char* end);
// Writes at most 4 bytes; returns their count (0 above 0x1FFFFF).
uint32_t utf8_encode(uint32_t code_point, char* output);
uint32_t utf8_length(const std::string& text);
uint32_t utf8_at(const std::string& text, uint32_t index);
void utf8_assign(std::string& text, uint32_t code_point);
void utf8_append(std::string& text, uint32_t code_point);
uint32_t utf8_pop_back(std::string& text);

} // namespace ovra::core

#pragma once

#include "os/os_sys.h"

#include <string>

namespace ovra::kernel_impl {

// Longest row, in characters. The entry's text gives way first, so a row always closes its
// tags.
inline constexpr size_t max_row_length = 999;

// Longest entry text, in bytes; longer texts are cut.
inline constexpr size_t max_text_length = 255;

// Drops a character cut short at the end of text (a UTF-8 sequence missing its last bytes).
void drop_partial_character(std::string& text);

// The colour name of a colour index; an index outside 0..8 is taken as 0.
const char* colour_name(int colour);

// The text with &, <, >, " and ' written as HTML entities.
std::string html_escape(const std::string& text);

// The file's header with the date of time.
std::string html_header(const SLocalTime& time);

// One entry as a single-row table. file may be null (no position is added).
std::string html_row(const SLocalTime& time, int colour, bool bold, const std::string& text,
                     int line, const char* file);

inline constexpr const char* html_separator = "<hr width=100% noshade size='1px'>";
inline constexpr const char* html_footer = "</Body>\n</Html>\n";

} // namespace ovra::kernel_impl

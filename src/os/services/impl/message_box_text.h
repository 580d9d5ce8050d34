#pragma once

#include <cstddef>
#include <string>

namespace ovra::os_impl {

// The text of a message box laid out in lines of at most `columns` characters (UTF-8 sequences
// count as one): the system's box does not wrap, and one long line runs off the screen. Lines
// the text breaks itself (a path on a line of its own) stay; words go whole to the next line;
// a longer word (a path) breaks after a '/' where it can, else where it must.
std::string wrap_message_text(const std::string& text, size_t columns);

// How many characters a line of a message box may hold on a screen that wide (in pixels).
size_t message_columns_for_width(int screen_width);

} // namespace ovra::os_impl

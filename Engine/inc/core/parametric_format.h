#pragma once

#include "core/variant.h"

#include <string>

namespace ovra::core {

// Longest formatted text, in bytes.
inline constexpr size_t parametric_output_limit = 2047;

// Formats none, one or two values with a printf format that may come from data files (locale
// strings). The format is checked, never trusted: each conversion takes the next value and
// converts it to what the conversion prints (a number from a text, a text from a number);
// a conversion that cannot be served (%n, %p, '*' widths, a missing value, an unknown
// conversion) is written as it stands and reported as a warning. The output holds at most
// parametric_output_limit bytes; the result is the length of the whole formatted text.
int parametric_snprintf(std::string& output, const char* format);
int parametric_snprintf(std::string& output, const variant& value, const char* format);
int parametric_snprintf(std::string& output, const variant& first, const variant& second,
                        const char* format);

// The number of conversions in a format ("%%" is none), so callers can tell the 0 to 2 that a
// text may ask for from more.
int count_format_markers(const char* format);

} // namespace ovra::core

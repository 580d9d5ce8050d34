#pragma once

namespace ovra::xml_impl {

// Conversions of attribute texts.

// Hexadecimal ("%x") when the text holds a lower-case 'x', else decimal with atoi rules.
int text_to_int(const char* text);
// "%x": FF, ff and 0xFF give 255; no hexadecimal digit gives 0.
unsigned text_to_hex(const char* text);
float text_to_float(const char* text);
// A non-zero integer, or "true" or "TRUE" anywhere in the text.
bool text_to_bool(const char* text);

} // namespace ovra::xml_impl

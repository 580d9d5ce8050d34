/*
 * Converts attribute texts to numbers and flags; text_to_bool builds on text_to_int, which passes
 * any text holding an 'x' to text_to_hex.
 */
#include "xml/xml_values.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace ovra::xml_impl {

int text_to_int(const char* text)
{
    if (std::strchr(text, 'x'))
        return static_cast<int>(text_to_hex(text));
    return static_cast<int>(std::strtol(text, nullptr, 10));
}

unsigned text_to_hex(const char* text)
{
    unsigned value = 0;
    // On a failed scan zero is returned, whatever sscanf left in value.
    return std::sscanf(text, "%x", &value) == 1 ? value : 0;
}

float text_to_float(const char* text) { return static_cast<float>(std::strtod(text, nullptr)); }

bool text_to_bool(const char* text)
{
    return text_to_int(text) != 0 || std::strstr(text, "true") || std::strstr(text, "TRUE");
}

} // namespace ovra::xml_impl

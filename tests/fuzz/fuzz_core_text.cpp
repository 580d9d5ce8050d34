// The text parsers of attribute values, the variant conversions and the parametric formatter:
// the input's first line is a format, the rest the values' text.

#include "core/parametric_format.h"
#include "core/parsers.h"
#include "core/strings.h"
#include "core/variant.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t line_end = input.find('\n');
    const std::string format = input.substr(0, line_end);
    const std::string text = line_end == std::string::npos ? "" : input.substr(line_end + 1);

    using namespace ovra::core;
    std::vector<std::string> pieces;
    tokenize(text, pieces, " ,|");
    parse_rect(text);
    parse_irect(text);
    parse_margins(text);
    parse_point(text, {});
    parse_ipoint(text, {});
    parse_scale(text, {});
    ovra::ParseAniMode(text);
    ovra::ParseAlign(text, 0);

    std::string path = text;
    normalize_path(path);
    for (size_t i = 0; i < utf8_length(text) && i < 64; ++i)
        utf8_at(text, i);
    std::string popped = text;
    while (!popped.empty())
        utf8_pop_back(popped);

    // Each piece as text and as the number it reads as, in both argument places.
    const variant as_text(text);
    const variant as_float(as_text.ToFloat());
    const variant as_int(as_text.ToInt());
    const variant values[] = {as_text, as_float, as_int, variant()};
    std::string output;
    count_format_markers(format.c_str());
    for (const variant& first : values) {
        first.ToStringCopy();
        parametric_snprintf(output, first, format.c_str());
        for (const variant& second : values)
            parametric_snprintf(output, first, second, format.c_str());
    }
    return 0;
}

/*
 * Implements ElementReader's typed attribute reads over a TinyXML element. Each read looks up the
 * raw attribute and returns the fallback when it is absent. Otherwise it parses strictly, throwing
 * ContentError through fail with the element's line and name when the text does not parse.
 */
#include "element_reader.h"

#include <tinyxml.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

namespace particles {

const char* ElementReader::raw(const char* name) const
{
    return _element.Attribute(name);
}

void ElementReader::fail(const std::string& what) const
{
    throw ContentError("line " + std::to_string(_element.Row()) + ": <" + _element.ValueStr() + "> " + what);
}

std::string ElementReader::text(const char* name, const std::string& fallback) const
{
    const char* value = raw(name);
    return value != nullptr ? std::string(value) : fallback;
}

namespace {

// The whole text as one value of the parser, or nothing when it has other characters or
// is out of the parser's range.
template <class Parse>
auto parse_whole(const char* text, Parse parse) -> std::optional<decltype(parse(text, nullptr))>
{
    // errno is cleared first because the strto functions only set it on a range error. end == text
    // means nothing parsed, and a non-zero tail means trailing characters, so both "" and "12px"
    // are refused.
    char* end = nullptr;
    errno = 0;
    const auto value = parse(text, &end);
    if (end == text || *end != '\0' || errno == ERANGE)
        return std::nullopt;
    return value;
}

} // namespace

float ElementReader::number(const char* name, float fallback) const
{
    const char* value = raw(name);
    if (value == nullptr)
        return fallback;
    // strtof accepts inf and nan, so isfinite refuses them here.
    const auto parsed = parse_whole(value, [](const char* s, char** e) { return std::strtof(s, e); });
    if (!parsed || !std::isfinite(*parsed))
        fail(std::string("attribute '") + name + "' is not a number: '" + value + "'");
    return *parsed;
}

int ElementReader::integer(const char* name, int fallback) const
{
    const char* value = raw(name);
    if (value == nullptr)
        return fallback;
    const auto parsed = parse_whole(value, [](const char* s, char** e) { return std::strtol(s, e, 10); });
    // strtol yields long. Where long is wider than int, this test refuses values that would not
    // fit.
    if (!parsed || *parsed < std::numeric_limits<int>::min() || *parsed > std::numeric_limits<int>::max())
        fail(std::string("attribute '") + name + "' is not a whole number: '" + value + "'");
    return static_cast<int>(*parsed);
}

bool ElementReader::flag(const char* name, bool fallback) const
{
    return choice(name, fallback, {{"1", true}, {"true", true}, {"0", false}, {"false", false}});
}

unsigned ElementReader::rgb(const char* name, unsigned fallback) const
{
    const char* value = raw(name);
    if (value == nullptr)
        return fallback;
    const std::string digits(value);
    char* end = nullptr;
    const unsigned long parsed = std::strtoul(value, &end, 16);
    // strtoul alone would take a sign, a 0x prefix or leading spaces. So the text must be exactly
    // six characters, all consumed, with none of those.
    if (digits.size() != 6 || end != value + 6 || digits.find_first_of("+-xX ") != std::string::npos)
        fail(std::string("attribute '") + name + "' is not a colour RRGGBB: '" + value + "'");
    return static_cast<unsigned>(parsed);
}

} // namespace particles

/*
 * Reads ten digit effect names and lays out a number's digits as effects along a line; the sign is
 * dropped, so -42 and 42 place the same two digits.
 */
#include "Scenes/Game/Depots/digit_emitters.h"

#include "xml/xml_node.h"

DigitEmitterNames ReadDigitEmitterNames(const ovra::CXmlNode& digits)
{
    DigitEmitterNames names;
    for (size_t digit = 0; digit < names.size(); ++digit)
        names[digit] = digits.GetString("digit" + std::to_string(digit));
    return names;
}

namespace {

std::string Magnitude(long long number)
{
    std::string text = std::to_string(number);
    if (!text.empty() && text.front() == '-')
        text.erase(0, 1);
    return text;
}

} // namespace

std::vector<PlacedDigit> PlaceDigits(long long number, const DigitEmitterNames& names,
                                     const ovra::core::point& first,
                                     const ovra::core::point& step)
{
    std::vector<PlacedDigit> placed;
    ovra::core::point at = first;
    for (const char c : Magnitude(number)) {
        // Each character is '0' to '9', so c - '0' indexes the array; the pointer refers into
        // names, which must outlive the result.
        placed.push_back({&names[static_cast<size_t>(c - '0')], at});
        at += step;
    }
    return placed;
}

int CountDigits(long long number)
{
    return static_cast<int>(Magnitude(number).size());
}

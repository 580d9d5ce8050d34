/*
 * Builds the sorted, duplicate-free code lists that fontgen renders, either from a built-in set or
 * from comma-separated text; each path ends in normalize so that order holds.
 */
#include "charset.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace fontgen {
namespace {

constexpr uint32_t last_unicode_code = 0x10FFFF;

void normalize(CodeList& codes)
{
    // Sorting must come first because unique only drops neighbouring repeats.
    std::ranges::sort(codes);
    const auto repeats = std::ranges::unique(codes);
    codes.erase(repeats.begin(), repeats.end());
}

std::optional<uint32_t> parse_code(const std::string& text)
{
    if (text.empty())
        return std::nullopt;
    const bool hexadecimal = text.starts_with("0x") || text.starts_with("0X");
    char* end = nullptr;
    // Base 16 is used when the text starts with 0x, and strtoul skips that prefix itself: "0x20AC"
    // reads 8364 and "65" reads 65.
    const unsigned long code = std::strtoul(text.c_str(), &end, hexadecimal ? 16 : 10);
    // Trailing text such as "65a", a code of 0 and any code above the Unicode range are all
    // refused.
    if (*end != '\0' || code == 0 || code > last_unicode_code)
        return std::nullopt;
    return static_cast<uint32_t>(code);
}

} // namespace

CodeList default_charset()
{
    CodeList codes;
    for (uint32_t code = 32; code <= 126; ++code)
        codes.push_back(code);
    for (uint32_t code = 160; code <= 255; ++code)
        codes.push_back(code);
    const uint32_t windows_additions[] = {0x0152, 0x0153, 0x0160, 0x0161, 0x0178, 0x017D, 0x017E,
                                          0x0192, 0x02C6, 0x02DC, 0x2013, 0x2014, 0x2018, 0x2019,
                                          0x201A, 0x201C, 0x201D, 0x201E, 0x2020, 0x2021, 0x2022,
                                          0x2026, 0x2030, 0x2039, 0x203A, 0x20AC, 0x2122};
    codes.insert(codes.end(), std::begin(windows_additions), std::end(windows_additions));
    normalize(codes);
    return codes;
}

std::optional<CodeList> parse_charset(const std::string& text)
{
    CodeList codes;
    std::istringstream items(text);
    std::string item;
    while (std::getline(items, item, ',')) {
        const std::size_t dash = item.find('-');
        const auto first = parse_code(item.substr(0, dash));
        // Without a dash the item is a single code. "65-67" adds 65, 66 and 67, and an empty item,
        // as in "65,,66", makes the whole list fail.
        const auto last = dash == std::string::npos ? first : parse_code(item.substr(dash + 1));
        if (!first || !last || *last < *first)
            return std::nullopt;
        for (uint32_t code = *first; code <= *last; ++code)
            codes.push_back(code);
    }
    if (codes.empty())
        return std::nullopt;
    normalize(codes);
    return codes;
}

void add_required_codes(CodeList& codes)
{
    // Both codes are added every time; normalize drops them again where they were already present.
    codes.push_back(' ');
    codes.push_back('?');
    normalize(codes);
}

} // namespace fontgen

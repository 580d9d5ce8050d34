#include "User/profile_names.h"

#include "core/strings.h"

#include <algorithm>
#include <locale>
#include <stdexcept>

namespace {

// Unicode's case mapping comes with the C library's UTF-8 locale; where that is missing, only
// the ASCII letters are folded.
std::locale UnicodeCaseLocale()
{
    try {
        return std::locale("C.UTF-8");
    } catch (const std::runtime_error&) {
        return std::locale::classic();
    }
}

// Made once: a locale by name is read from the system's locale files.
const std::ctype<wchar_t>& CaseLetters()
{
    static const std::locale locale = UnicodeCaseLocale();
    return std::use_facet<std::ctype<wchar_t>>(locale);
}

// The trimmed name with every letter in lower case, code point by code point.
std::u32string FoldedProfileName(const std::string& name)
{
    const std::ctype<wchar_t>& letters = CaseLetters();
    const std::string trimmed = TrimmedProfileName(name);
    std::u32string folded;
    const char* const end = trimmed.data() + trimmed.size();
    for (const char* at = trimmed.data(); at < end;) {
        folded.push_back(static_cast<char32_t>(
            letters.tolower(static_cast<wchar_t>(ovra::core::utf8_decode(at, end)))));
        at += std::min<ptrdiff_t>(ovra::core::utf8_sequence_length(static_cast<uint8_t>(*at)),
                                  end - at);
    }
    return folded;
}

} // namespace

std::string TrimmedProfileName(const std::string& name)
{
    const size_t first = name.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return name.substr(first, name.find_last_not_of(' ') - first + 1);
}

bool IsSameProfileName(const std::string& a, const std::string& b)
{
    return FoldedProfileName(a) == FoldedProfileName(b);
}

bool HasProfileName(const std::vector<std::string>& names, const std::string& name)
{
    const std::u32string folded = FoldedProfileName(name);
    return std::any_of(names.begin(), names.end(), [&folded](const std::string& other) {
        return FoldedProfileName(other) == folded;
    });
}

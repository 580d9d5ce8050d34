#include "User/profile_names.h"

#include <algorithm>

std::string TrimmedProfileName(const std::string& name)
{
    const size_t first = name.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return name.substr(first, name.find_last_not_of(' ') - first + 1);
}

bool IsSameProfileName(const std::string& a, const std::string& b)
{
    return TrimmedProfileName(a) == TrimmedProfileName(b);
}

bool HasProfileName(const std::vector<std::string>& names, const std::string& name)
{
    return std::any_of(names.begin(), names.end(),
                       [&name](const std::string& other) { return IsSameProfileName(other, name); });
}

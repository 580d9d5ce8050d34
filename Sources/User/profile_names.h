#pragma once

#include <string>
#include <vector>

// Players are told apart by their names without the blanks at either end, so "Al" and "Al "
// are one player; a name is kept in that trimmed form.
std::string TrimmedProfileName(const std::string& name);
bool IsSameProfileName(const std::string& a, const std::string& b);
bool HasProfileName(const std::vector<std::string>& names, const std::string& name);

#pragma once

#include <string>
#include <vector>

// Players are told apart by their names without the blanks at either end and without regard
// to case, in any script ("Zoë Ann" and "ZOË ANN " are one player, as they look alike in the
// list); a name is kept in its trimmed form, in the case it was typed.
std::string TrimmedProfileName(const std::string& name);
bool IsSameProfileName(const std::string& a, const std::string& b);
bool HasProfileName(const std::vector<std::string>& names, const std::string& name);

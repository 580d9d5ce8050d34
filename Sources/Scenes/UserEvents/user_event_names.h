#pragma once

#include <array>
#include <string>

// The names of the rules' conditions, actions, hint kinds, modes and lifespans, and the
// notification kinds each condition listens to. Unknown names give 0 (modes: adventure,
// lifespans: profile).
int ConditionByName(const std::string& name);
int ActionByName(const std::string& name);
int HintKindByName(const std::string& name);
int ModeByName(const std::string& name);
int LifespanByName(const std::string& name);

// Up to four notification kinds; 0 ends the list.
const std::array<int, 4>& ConditionKinds(int condition);

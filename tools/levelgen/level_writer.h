#pragma once

#include "level_plan.h"

#include <string>

namespace levelgen {

// The level document of the plan, laid out as the hand-made level files are: one line per cell,
// cells by rows from the top left, cells out of play left out.
std::string level_text(const LevelPlan& plan, const std::string& table_name);

} // namespace levelgen

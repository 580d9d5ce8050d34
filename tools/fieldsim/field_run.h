#pragma once

#include "options.h"

#include <string>

namespace fieldsim {

// Plays the options' levels headless, one after another: the engine starts over the game's data
// (a hidden window on whatever display there is), the game's start-up steps load its depots,
// each level plays in the adventure mode on a clock of fixed frames, seeded anew, and a scripted
// mouse clicks the swaps. Gives each run as JSON (field_json.h), in the order of the levels; a
// level, data folder or swap that cannot be played throws std::runtime_error naming it.
std::string PlayField(const Options& options);

} // namespace fieldsim

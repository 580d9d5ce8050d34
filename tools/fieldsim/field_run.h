#pragma once

#include "options.h"

#include <string>

namespace fieldsim {

// Plays the options' level headless: the engine starts over the game's data (a hidden window
// on whatever display there is), the game's start-up steps load its depots, the field plays
// in the adventure mode on a clock of fixed frames and a scripted mouse clicks the swaps. Gives
// the run as JSON (field_json.h); a level, data folder or swap that cannot be played throws
// std::runtime_error naming it.
std::string PlayField(const Options& options);

} // namespace fieldsim

#pragma once

#include "sound_description.h"

#include <vector>

namespace sndgen {

// The sound's samples, one channel, each in -1 to 1.
std::vector<float> synthesise(const SoundDescription& sound);

} // namespace sndgen

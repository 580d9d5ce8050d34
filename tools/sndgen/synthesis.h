#pragma once

#include "sound_description.h"

#include <vector>

namespace sndgen {

// The sound's samples, one channel, each in -1 to 1: without offset, faded in and out over a few
// milliseconds unless it loops, and brought to the description's loudness with its peaks under
// -1 dB of full scale.
std::vector<float> synthesise(const SoundDescription& sound);

} // namespace sndgen

#pragma once

#include "score.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace musgen {

// One instrument's sample as its voice makes it.
struct VoiceSample {
    int rate = 22050;
    int note = 60;            // the MIDI note the sample stands for
    double frequency = 0.0;   // the pitch it holds at its own rate (0: unpitched, plays as is)
    std::vector<float> data;  // -1 to 1
    int loop_start = -1;      // the frame a held note loops back to, to the end; -1: no loop
    bool rings_out = false;   // a drum: no key release, it sounds to its end
    double release = 0.2;     // seconds from the key's release to silence
    int vibrato_depth = 0;    // the module's own vibrato on held notes, 0 to 15
    double vibrato_hz = 5.0;
};

struct VoiceError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Makes the sample of the instrument from its voice and settings; VoiceError for an unknown
// voice, an unknown setting or one out of its range.
VoiceSample make_voice(const InstrumentSpec& spec);

// The voices there are, for the format's reader and the tool's help.
std::vector<std::string> voice_names();

} // namespace musgen

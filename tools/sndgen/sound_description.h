#pragma once

#include <optional>
#include <string>
#include <vector>

namespace sndgen {

enum class Shape { sine, square, triangle, noise };
enum class Filter { none, lowpass, highpass, bandpass };

struct Tone {
    double start = 0.0;
    double length = 0.1;
    double frequency = 440.0;
    double end_frequency = 440.0;
    double volume = 0.5;
    double attack = 0.005;
    double release = 0.05;
    double decay = 0.0; // seconds to fall by 60 dB after the attack; 0 holds the level
    Shape shape = Shape::sine;
    std::vector<double> harmonics{1.0}; // levels of the sine's harmonics, the first its own
    Filter filter = Filter::none;
    double cutoff = 1000.0;
    double end_cutoff = 1000.0;
    double q = 0.707;
    double vibrato = 0.0; // semitones either way
    double vibrato_rate = 6.0;
    double tremolo = 0.0; // share of the level that wavers
    double tremolo_rate = 8.0;
    int repeat = 1;       // the tone sounds this many times ...
    double every = 0.1;   // ... starting this many seconds apart,
    double step = 0.0;    // each time this many semitones higher
    double fade = 1.0;    // and at this share of the previous time's level
};

struct SoundDescription {
    int rate = 22050;
    double length = 0.0;
    double loudness = -16.0; // dB of full scale, over the loudest 50 ms
    bool loop = false;       // what sounds past the end comes round to the start
    std::vector<Tone> tones;
};

// Reads a description (FORMAT.md); empty, with the reason on standard error, when it breaks the
// format's limits.
std::optional<SoundDescription> read_description(const std::string& path);

} // namespace sndgen

#pragma once

#include <optional>
#include <string>
#include <vector>

namespace sndgen {

enum class Shape { sine, square, triangle, noise };

struct Tone {
    double start = 0.0;
    double length = 0.1;
    double frequency = 440.0;
    double end_frequency = 440.0;
    double volume = 0.5;
    double attack = 0.005;
    double release = 0.05;
    Shape shape = Shape::sine;
};

struct SoundDescription {
    int rate = 22050;
    double length = 0.0;
    std::vector<Tone> tones;
};

// Reads a description (FORMAT.md); empty, with the reason on standard error, when it breaks the
// format's limits.
std::optional<SoundDescription> read_description(const std::string& path);

} // namespace sndgen

#include "synthesis.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace sndgen {
namespace {

// A fixed linear congruential generator: the same description always gives the same noise.
class noise_source {
public:
    double Next()
    {
        _state = _state * 1664525u + 1013904223u;
        return static_cast<double>(_state >> 8) / static_cast<double>(1u << 23) - 1.0;
    }

private:
    uint32_t _state = 22695477u;
};

double wave(Shape shape, double phase, noise_source& noise)
{
    const double cycle = phase - std::floor(phase);
    switch (shape) {
    case Shape::square: return cycle < 0.5 ? 1.0 : -1.0;
    case Shape::triangle: return 4.0 * std::fabs(cycle - 0.5) - 1.0;
    case Shape::noise: return noise.Next();
    case Shape::sine: break;
    }
    return std::sin(2.0 * std::numbers::pi * cycle);
}

// The level at t seconds into a tone: a rise over the attack and a fall over the release.
double envelope(const Tone& tone, double t)
{
    double level = 1.0;
    if (tone.attack > 0.0 && t < tone.attack)
        level = t / tone.attack;
    const double left = tone.length - t;
    if (tone.release > 0.0 && left < tone.release)
        level = std::min(level, left / tone.release);
    return std::clamp(level, 0.0, 1.0);
}

void add_tone(const Tone& tone, int rate, std::vector<float>& samples)
{
    noise_source noise;
    double phase = 0.0;
    const auto first = static_cast<size_t>(tone.start * rate);
    const auto count = static_cast<size_t>(tone.length * rate);
    for (size_t i = 0; i < count && first + i < samples.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        const double frequency =
            tone.frequency + (tone.end_frequency - tone.frequency) * (t / tone.length);
        samples[first + i] +=
            static_cast<float>(tone.volume * envelope(tone, t) * wave(tone.shape, phase, noise));
        phase += frequency / rate;
    }
}

} // namespace

std::vector<float> synthesise(const SoundDescription& sound)
{
    std::vector<float> samples(static_cast<size_t>(sound.length * sound.rate), 0.0f);
    for (const Tone& tone : sound.tones)
        add_tone(tone, sound.rate, samples);
    for (float& sample : samples)
        sample = std::clamp(sample, -1.0f, 1.0f);
    return samples;
}

} // namespace sndgen

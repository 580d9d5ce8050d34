#include "synthesis.h"

#include "synth_signal.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace sndgen {
namespace {

constexpr double two_pi = 2.0 * std::numbers::pi;
constexpr double edge_fade = 0.003;      // seconds of fade at each end against a click
constexpr double loudness_window = 0.05; // seconds over which the loudness is measured
constexpr double loudness_hop = 0.01;
constexpr double peak_ceiling = 0.891;   // -1 dB of full scale
constexpr int filter_update = 16;        // frames between moves of a gliding filter

double wave(const Tone& tone, double phase, tools::Noise& noise)
{
    const double cycle = phase - std::floor(phase);
    switch (tone.shape) {
    case Shape::square: return cycle < 0.5 ? 1.0 : -1.0;
    case Shape::triangle: return 4.0 * std::fabs(cycle - 0.5) - 1.0;
    case Shape::noise: return noise.Next();
    case Shape::sine: break;
    }
    double sum = 0.0, levels = 0.0;
    for (size_t k = 0; k < tone.harmonics.size(); ++k) {
        sum += tone.harmonics[k] * std::sin(two_pi * (k + 1) * cycle);
        levels += tone.harmonics[k];
    }
    return levels > 0.0 ? sum / levels : 0.0;
}

// The level at t seconds into a tone: a rise over the attack, a decay after it and a natural
// fall over the release.
double envelope(const Tone& tone, double t)
{
    double level = 1.0;
    if (tone.attack > 0.0 && t < tone.attack)
        level = t / tone.attack;
    else
        level = tools::decay(t - tone.attack, tone.decay);
    return std::clamp(level * tools::release_level(tone.length - t, tone.release), 0.0, 1.0);
}

tools::Biquad::Kind kind_of(Filter filter)
{
    switch (filter) {
    case Filter::highpass: return tools::Biquad::Kind::highpass;
    case Filter::bandpass: return tools::Biquad::Kind::bandpass;
    default: return tools::Biquad::Kind::lowpass;
    }
}

// One sounding of a tone, `pitch` times its written pitch and at `volume`.
void add_tone(const Tone& tone, double start, double pitch, double volume, uint32_t seed,
              const SoundDescription& sound, std::vector<double>& samples)
{
    const double rate = sound.rate;
    tools::Noise noise(seed);
    tools::Biquad filter(kind_of(tone.filter), tone.cutoff, rate, tone.q);
    double phase = 0.0;
    const auto first = static_cast<size_t>(start * rate);
    const auto count = static_cast<size_t>(tone.length * rate);
    for (size_t i = 0; i < count; ++i) {
        size_t at = first + i;
        if (sound.loop)
            at %= samples.size();
        else if (at >= samples.size())
            break;
        const double t = static_cast<double>(i) / rate;
        const double along = t / tone.length;
        double value = wave(tone, phase, noise);
        if (tone.filter != Filter::none) {
            if (i % filter_update == 0)
                filter.Set(tone.cutoff + (tone.end_cutoff - tone.cutoff) * along, rate, tone.q);
            value = filter.Process(value);
        }
        const double tremolo = 1.0 - tone.tremolo * (0.5 + 0.5 * std::sin(two_pi * tone.tremolo_rate * t));
        samples[at] += volume * envelope(tone, t) * tremolo * value;
        const double frequency = (tone.frequency + (tone.end_frequency - tone.frequency) * along) *
                                 pitch *
                                 std::pow(2.0, tone.vibrato * std::sin(two_pi * tone.vibrato_rate * t) / 12.0);
        phase += frequency / rate;
    }
}

// The level of the edge fades at each sample: 1, except rising from and falling to 0 over a few
// milliseconds at the ends; a loop has no ends.
std::vector<double> edge_window(size_t count, int rate, bool loop)
{
    std::vector<double> window(count, 1.0);
    const size_t fade = loop ? 0 : std::min(count / 2, static_cast<size_t>(edge_fade * rate));
    for (size_t i = 0; i < fade; ++i) {
        window[i] = static_cast<double>(i) / fade;
        window[count - 1 - i] = window[i];
    }
    return window;
}

// Faded at the edges, and with its offset taken out under the same window, so that it still
// starts and ends at silence.
void fade_and_centre(std::vector<double>& samples, int rate, bool loop)
{
    const std::vector<double> window = edge_window(samples.size(), rate, loop);
    double sum = 0.0, weight = 0.0;
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] *= window[i];
        sum += samples[i];
        weight += window[i];
    }
    const double offset = sum / weight;
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] -= offset * window[i];
}

// The RMS of the loudest window (a loop's windows run on round its end).
double loudest_rms(const std::vector<double>& samples, int rate, bool loop)
{
    const size_t window = std::max<size_t>(1, static_cast<size_t>(loudness_window * rate));
    const size_t hop = std::max<size_t>(1, static_cast<size_t>(loudness_hop * rate));
    const size_t n = samples.size();
    const size_t last = loop ? n : (n > window ? n - window : 0);
    double loudest = 0.0;
    for (size_t from = 0; from <= last; from += hop) {
        double sum = 0.0;
        size_t counted = 0;
        for (size_t i = 0; i < window; ++i) {
            const size_t at = loop ? (from + i) % n : from + i;
            if (at >= n)
                break;
            sum += samples[at] * samples[at];
            ++counted;
        }
        if (counted > 0)
            loudest = std::max(loudest, std::sqrt(sum / counted));
    }
    return loudest;
}

void set_loudness(std::vector<double>& samples, const SoundDescription& sound)
{
    const double rms = loudest_rms(samples, sound.rate, sound.loop);
    double peak = 0.0;
    for (const double x : samples)
        peak = std::max(peak, std::fabs(x));
    if (rms <= 0.0 || peak <= 0.0)
        return;
    const double gain = std::min(std::pow(10.0, sound.loudness / 20.0) / rms, peak_ceiling / peak);
    for (double& x : samples)
        x *= gain;
}

} // namespace

std::vector<float> synthesise(const SoundDescription& sound)
{
    std::vector<double> samples(static_cast<size_t>(sound.length * sound.rate), 0.0);
    if (samples.empty())
        return {};
    uint32_t seed = 0;
    for (const Tone& tone : sound.tones) {
        double volume = tone.volume;
        for (int time = 0; time < tone.repeat; ++time) {
            add_tone(tone, tone.start + time * tone.every, std::pow(2.0, time * tone.step / 12.0),
                     volume, ++seed, sound, samples);
            volume *= tone.fade;
        }
    }
    fade_and_centre(samples, sound.rate, sound.loop);
    set_loudness(samples, sound);
    return std::vector<float>(samples.begin(), samples.end());
}

} // namespace sndgen

#pragma once

#include "synth_signal.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The small signal toolkit the voices are made with, over the sound tools' shared pieces.
namespace musgen::dsp {

using tools::decay;
using tools::Noise;

inline tools::Biquad LowPass(double cutoff, double rate)
{
    return {tools::Biquad::Kind::lowpass, cutoff, rate};
}
inline tools::Biquad HighPass(double cutoff, double rate)
{
    return {tools::Biquad::Kind::highpass, cutoff, rate};
}
inline tools::Biquad BandPass(double centre, double rate, double q)
{
    return {tools::Biquad::Kind::bandpass, centre, rate, q};
}

// White noise through a band-pass, periodic over its length: its end runs on into its start.
std::vector<double> periodic_noise(int frames, double rate, double centre, double q,
                                   uint32_t seed);

// The nearest frequency that makes whole cycles in `frames` frames, so a loop of that length
// is seamless.
double loop_frequency(double frequency, int frames, double rate);

// Sine partials: each adds amplitude * sin at its frequency, decaying by 60 dB in t60 seconds
// (0 for no decay), from the first frame on.
struct Partial {
    double frequency = 0;
    double amplitude = 0;
    double t60 = 0;
    double phase = 0; // in cycles
};
void add_partials(std::vector<double>& out, double rate, const std::vector<Partial>& partials);

// Scales to the given peak; silence stays silence.
void normalise(std::vector<double>& samples, double peak);

// The mean taken out, so the sample holds no offset.
void remove_offset(std::vector<double>& samples, size_t from = 0);

} // namespace musgen::dsp

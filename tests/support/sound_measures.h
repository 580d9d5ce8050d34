#pragma once

// What an audio director measures on a sound file: its spectrum in bands, how much of it lies
// above a frequency, how it ends, and how far apart two sounds' spectral envelopes lie.

#include <cstdint>
#include <vector>

namespace sound_measures {

// A mono sound at its own rate.
struct Mono {
    int rate = 0;
    std::vector<float> samples;
};

// The power of a sound's whole spectrum in bins up to half its rate, made once for several
// measures of one sound.
struct Spectrum {
    int rate = 0;
    std::vector<double> power;
};

// The mono sound a WAV (or any libsndfile format) holds; several channels are averaged.
Mono Decode(const std::vector<uint8_t>& bytes);

Spectrum SpectrumOf(const Mono& sound);

// The share (0 to 1) of the sound's energy above the frequency.
double ShareAbove(const Spectrum& spectrum, double hertz);

// The spectral envelope: the share of the energy in each half-octave band from 50 Hz to 16 kHz,
// in dB (at least -60), so that sounds of any loudness and rate compare.
std::vector<double> BandLevelsDb(const Spectrum& spectrum);

// How far apart two spectral envelopes lie: the mean of their bands' differences in dB.
double EnvelopeDistanceDb(const std::vector<double>& a, const std::vector<double>& b);

// The seconds the sound's end takes to fall from 15 dB to 45 dB under its loudest moment
// (5 ms RMS): a natural release takes tens of milliseconds, a cut-off sound a few.
double ReleaseSeconds(const Mono& sound);

} // namespace sound_measures

#pragma once

#include <cmath>

// How a sample's pitch meets the module's: the module plays a sample's C-4 (MIDI's middle C, 60)
// at 8363 samples a second, shifted by the sample's relative note and finetune. The decoder keeps
// only 16 steps of finetune a semitone, so each voice is made a hair sharp of its note where the
// shift it needs falls between two steps, and the shift is then a whole step.
namespace musgen::tuning {

constexpr double c4_rate = 8363.0;
constexpr int middle_c = 60;
constexpr int finetune_steps = 16; // a semitone

inline double note_frequency(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// Semitones the module shifts a sample whose `note` plays at `rate`.
inline double shift(double rate, double note)
{
    return 12.0 * std::log2(rate / c4_rate) + middle_c - note;
}

// The shift rounded down to a step the decoder keeps.
inline double kept_shift(double rate, double note)
{
    return std::floor(shift(rate, note) * finetune_steps) / finetune_steps;
}

// The pitch a sample at `rate` is made at, so that with the kept shift its note sounds in tune.
inline double sample_frequency(double rate, int note)
{
    return note_frequency(note) * std::pow(2.0, (shift(rate, note) - kept_shift(rate, note)) / 12.0);
}

} // namespace musgen::tuning

#pragma once

#include <cstdint>

// Decoded sound is held as 16-bit samples and turned back into floats while mixing. The scale
// is the decoders' own for 16-bit data, so a 16-bit file mixes exactly as its float decoding.
namespace mixer::pcm16 {

// The mixer plays the first two channels of a source; more are not kept.
inline int KeptChannels(int channels) { return channels > 1 ? 2 : 1; }

inline float ToFloat(int16_t sample) { return static_cast<float>(sample) * (1.0f / 32768.0f); }

// Frames of `in_channels` floats to frames of `KeptChannels(in_channels)` samples, rounded and
// held to 16 bits.
void FromFloat(const float* in, int in_channels, int16_t* out, int64_t frames);

// How many frames of decoded floats to read at a time: a bounded amount of memory whatever
// the channel count a file claims.
int64_t ScratchFrames(int channels);

} // namespace mixer::pcm16

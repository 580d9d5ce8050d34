#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The module played as the game plays it: through the game's own mixer and module decoder,
// mixing offline.
namespace musgen {

constexpr int render_rate = 44100;

struct Measure {
    double peak = 0.0;
    double rms = 0.0;
};

// `seconds` of the music from its start as interleaved stereo at render_rate, turning back to
// its repeat when it runs past its end. Empty when the decoder refuses the bytes.
std::vector<float> render(const std::vector<uint8_t>& module, double seconds);

// Of `seconds`, once through the music.
Measure measure(const std::vector<uint8_t>& module, double seconds);

// 16-bit stereo WAV at render_rate.
bool write_wav(const std::string& path, const std::vector<float>& stereo);

} // namespace musgen

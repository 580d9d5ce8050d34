#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// An extended module ("XM", the FastTracker 2 format) as the arrangement fills it, and its
// writer. Only what the arrangement uses: one sample an instrument, 16-bit samples, linear
// frequencies.
namespace musgen::xm {

constexpr uint8_t key_off = 97;
constexpr uint8_t effect_pan = 0x08;          // 8xx: the channel's pan, 0 left to 255 right
constexpr uint8_t effect_global_volume = 0x10; // Gxx: 0 to 64

struct Cell {
    uint8_t note = 0;       // 1 is C-0, 97 the key's release; 0 none
    uint8_t instrument = 0; // 1-based; 0 none
    uint8_t volume = 0;     // 0x10 + 0..64 sets the volume; 0 none
    uint8_t effect = 0;
    uint8_t parameter = 0;
};

struct Pattern {
    int rows = 64;
    std::vector<Cell> cells; // rows * channels, row by row

    Cell& At(int row, int channel, int channels)
    {
        return cells[static_cast<size_t>(row * channels + channel)];
    }
};

struct Sample {
    std::string name;
    std::vector<int16_t> data;
    int loop_start = 0;  // frames
    int loop_length = 0; // frames; 0 for no loop
    int volume = 64;
    int pan = 128;
    int relative_note = 0;
    int finetune = 0; // -128 to 127, 1/128 of a semitone
};

struct Envelope {
    std::vector<std::pair<int, int>> points; // (tick, level 0..64)
    int sustain = -1;                        // point held while the key is down
};

struct Instrument {
    std::string name;
    Sample sample;
    Envelope volume;
    int vibrato_sweep = 0;
    int vibrato_depth = 0;
    int vibrato_rate = 0;
};

struct Module {
    std::string name;
    int channels = 2;
    int speed = 6; // ticks a row
    int bpm = 125; // ticks last 2.5 / bpm seconds
    std::vector<int> orders;
    int restart = 0;
    std::vector<Pattern> patterns;
    std::vector<Instrument> instruments;
};

std::vector<uint8_t> write(const Module& module);

} // namespace musgen::xm

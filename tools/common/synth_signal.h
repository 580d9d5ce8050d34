#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

// The sound tools' shared signal pieces: the same noise and filters wherever a sound is made.
namespace tools {

// A fixed linear congruential generator: the same description always gives the same noise.
class Noise {
public:
    explicit Noise(uint32_t seed = 0) : _state(22695477u + seed * 2654435761u) {}

    // Evenly in -1 to 1.
    double Next()
    {
        _state = _state * 1664525u + 1013904223u;
        return static_cast<double>(_state >> 8) / static_cast<double>(1u << 23) - 1.0;
    }

private:
    uint32_t _state;
};

// A two-pole filter in the audio cookbook's forms; its settings may change while it runs.
class Biquad {
public:
    enum class Kind { lowpass, highpass, bandpass };

    Biquad(Kind kind, double cutoff, double rate, double q = 0.707) : _kind(kind) { Set(cutoff, rate, q); }

    void Set(double cutoff, double rate, double q)
    {
        const double w = 2.0 * std::numbers::pi * std::min(cutoff, rate * 0.45) / rate;
        const double alpha = std::sin(w) / (2.0 * q);
        const double cosw = std::cos(w);
        const double a0 = 1.0 + alpha;
        switch (_kind) {
        case Kind::lowpass:
            _b0 = (1.0 - cosw) / 2.0 / a0;
            _b1 = (1.0 - cosw) / a0;
            _b2 = _b0;
            break;
        case Kind::highpass:
            _b0 = (1.0 + cosw) / 2.0 / a0;
            _b1 = -(1.0 + cosw) / a0;
            _b2 = _b0;
            break;
        case Kind::bandpass:
            _b0 = alpha / a0;
            _b1 = 0.0;
            _b2 = -alpha / a0;
            break;
        }
        _a1 = -2.0 * cosw / a0;
        _a2 = (1.0 - alpha) / a0;
    }

    double Process(double x)
    {
        const double y = _b0 * x + _b1 * _x1 + _b2 * _x2 - _a1 * _y1 - _a2 * _y2;
        _x2 = _x1;
        _x1 = x;
        _y2 = _y1;
        _y1 = y;
        return y;
    }

private:
    Kind _kind;
    double _b0 = 1, _b1 = 0, _b2 = 0, _a1 = 0, _a2 = 0;
    double _x1 = 0, _x2 = 0, _y1 = 0, _y2 = 0;
};

// The level after t seconds of a decay that falls by 60 dB in t60 seconds; 0 never falls.
inline double decay(double t, double t60) { return t60 > 0.0 ? std::exp(-6.907755 * t / t60) : 1.0; }

// The level `left` seconds before the end of a release of `release` seconds: the fall of a
// ringing body, 60 dB over the release, lowered to land on silence at its end. A straight fade
// holds most of its level until its last milliseconds and ends as a cut.
inline double release_level(double left, double release)
{
    if (release <= 0.0 || left >= release)
        return 1.0;
    constexpr double end = 0.001; // -60 dB
    return std::max(0.0, (decay(release - left, release) - end) / (1.0 - end));
}

} // namespace tools

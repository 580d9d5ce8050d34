#pragma once

#include <cstdint>

namespace particles {

// A small PCG32 generator. Each emitter owns one, so a seed gives the same effect on every
// platform and copies never disturb one another.
class Random {
public:
    explicit Random(uint32_t seed = 0) { reseed(seed); }

    void reseed(uint32_t seed);
    uint32_t next();
    // Uniform in [min, max); min itself when the range is empty.
    float uniform(float min, float max);
    // Uniform in [0, count); 0 when count is 0.
    uint32_t below(uint32_t count);

private:
    uint64_t _state = 0;
};

} // namespace particles

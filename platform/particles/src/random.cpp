/*
 * Generates pseudo-random numbers from a 64-bit linear congruential state. Each output is a
 * rotated xorshift of the state from before the step, and uniform and below map one 32-bit output
 * into a float range or an index.
 */
#include "particles/random.h"

namespace particles {

namespace {
constexpr uint64_t multiplier = 6364136223846793005ULL;
constexpr uint64_t increment = 1442695040888963407ULL;
} // namespace

void Random::reseed(uint32_t seed)
{
    _state = 0;
    next();
    _state += 0x853c49e6748fea9bULL + seed;
    next();
}

uint32_t Random::next()
{
    const uint64_t old = _state;
    _state = old * multiplier + increment;
    const auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<uint32_t>(old >> 59u);
    // The mask keeps the left shift below 32 when rot is 0, since a shift by 32 is undefined.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

float Random::uniform(float min, float max)
{
    // 24 bits: every value is exact in a float and below 1.
    const float unit = static_cast<float>(next() >> 8) * (1.0f / 16777216.0f);
    return min + (max - min) * unit;
}

uint32_t Random::below(uint32_t count)
{
    // Multiply-shift maps the output into 0 to count-1 without division; a count of 0 gives 0.
    return static_cast<uint32_t>((static_cast<uint64_t>(next()) * count) >> 32);
}

} // namespace particles

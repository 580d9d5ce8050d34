#include "core/random.h"

#include "core/timer.h"

#include <algorithm>

namespace ovra::core {
namespace {

uint32_t g_seed = 0;

uint32_t advance()
{
    g_seed = g_seed * 214013u + 2531011u;
    return g_seed;
}

} // namespace

void seed_random(uint32_t seed) { g_seed = seed ? seed : system_clock::now(); }
uint32_t get_random_seed() { return g_seed; }

int random(int min, int max)
{
    const uint32_t seed = advance();
    const uint32_t span = static_cast<uint32_t>(max) - static_cast<uint32_t>(min) + 1u;
    const uint32_t mixed = seed ^ (seed >> 15);
    // The full 32-bit range wraps the span to 0: every value is then in range.
    return static_cast<int>(static_cast<uint32_t>(min) + (span ? mixed % span : mixed));
}

float frandom(float min, float max)
{
    const uint32_t seed = advance();
    const double factor = static_cast<double>(seed >> 16) * 65537.0 / 4294967296.0;
    // In double and held to the bounds: in float the factor (or the sum) may round up past max.
    const auto value = static_cast<float>(min + (static_cast<double>(max) - min) * factor);
    return min <= max ? std::clamp(value, min, max) : std::clamp(value, max, min);
}

} // namespace ovra::core

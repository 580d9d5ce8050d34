#pragma once

#include <cstdint>

namespace ovra::core {

// The one shared generator. Seed 0 takes the millisecond clock.
void seed_random(uint32_t seed);
uint32_t get_random_seed();
// Both bounds included; max >= min.
int random(int min, int max);
float frandom(float min, float max);

} // namespace ovra::core

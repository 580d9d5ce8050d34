/*
 * Computes a level's time bonus: a factor that rises linearly with the level, applied to the time
 * left times its per-second worth, then rounded.
 */
#include "User/level_bonus.h"

#include "core/float_utils.h"

#include <cmath>

float LevelBonusFactor(unsigned level, unsigned level_count, float level_multiplier)
{
    if (level_count == 0)
        return 1.0f;
    // Worked in double: level 3 of 6 with multiplier 2 gives 1 + 3 × 2 / 6 = 2.
    return static_cast<float>(1.0 + static_cast<double>(level) * level_multiplier / level_count);
}

int LevelBonusAmount(float factor, float time_multiplier, float time_left)
{
    return ovra::core::round(factor * (time_multiplier * time_left));
}

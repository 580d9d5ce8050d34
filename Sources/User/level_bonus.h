#pragma once

// What an adventure level won with time to spare adds to the player's least-held resource:
// the time left, worth time_multiplier each second, grown by a factor that rises with the
// level through the adventure.

// 1 + level × level_multiplier / level_count; 1 when there are no levels.
float LevelBonusFactor(unsigned level, unsigned level_count, float level_multiplier);
// factor × time_multiplier × time_left, to the nearest whole amount (0 for a result that is
// no number, held to int's range when it does not fit).
int LevelBonusAmount(float factor, float time_multiplier, float time_left);

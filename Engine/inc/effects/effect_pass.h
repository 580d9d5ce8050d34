#pragma once

#include <optional>

namespace ovra {

// The pass of a keyed effect: its progress runs from 0 to 1 (or back) over the duration, played
// as the animation-mode bits say (BACKWARD, PINGPONG, LOOP).
//
// Moves the progress by dt in the direction (+1 or -1); a pass of no duration ends in its first
// step. At an end of the pass, places the progress where the effect goes on (the other end for
// a LOOP without PINGPONG, else this end) and returns the end reached, 0 or 1.
std::optional<float> advance_pass(float& progress, int direction, float dt, float duration,
                                  int ani_mode);

// Whether reaching the end finished the pass: every end does, except that a PINGPONG pass is
// the way there and back and finishes only at the end it started from.
bool is_pass_finished(float end, int ani_mode);

} // namespace ovra

/*
 * Advances pass progress and judges pass ends by animation mode.
 */
#include "effects/effect_pass.h"

#include "core/parsers.h"

#include <limits>

namespace ovra {

std::optional<float> advance_pass(float& progress, int direction, float dt, float duration,
                                  int ani_mode)
{
    const float step = duration > 0 ? dt / duration : std::numeric_limits<float>::infinity();
    progress += static_cast<float>(direction) * step;
    float end;
    if (direction > 0 && progress >= 1.0f)
        end = 1.0f;
    else if (direction < 0 && progress <= 0.0f)
        end = 0.0f;
    else
        return std::nullopt;
    const bool wraps = (ani_mode & LOOP) && !(ani_mode & PINGPONG);
    // LOOP without PINGPONG wraps to the other end, else it stays at the end; overshoot is
    // dropped: 0.9 + 0.3 gives end 1.
    progress = wraps ? 1.0f - end : end;
    return end;
}

bool is_pass_finished(float end, int ani_mode)
{
    if (!(ani_mode & PINGPONG))
        return true;
    // A ping-pong pass finishes only back at its starting end: 0 when forward, 1 when BACKWARD.
    return (end == 1.0f) == static_cast<bool>(ani_mode & BACKWARD);
}

} // namespace ovra

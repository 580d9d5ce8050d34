/*
 * Advances the clock by one step, carrying 100 seconds into the whole part, and derives the
 * seconds and milliseconds from both parts.
 */
#include "game_time.h"

#include "core/float_utils.h"

namespace ovra::engine_impl {

void game_time::Advance(float dt)
{
    _time_fraction += dt;
    if (_time_fraction > 100.0f) {
        _time_whole += 100.0f;
        _time_fraction -= 100.0f;
    }
    _time = _time_whole + _time_fraction;
    _time_ms = core::round(_time_whole + 0.1f) * 1000 + core::round(_time_fraction * 1000.0f + 0.5f);
}

} // namespace ovra::engine_impl

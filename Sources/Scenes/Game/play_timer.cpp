/*
 * Counts a level's time left down and its play time up. Both move at a rate that a slow-down holds
 * below 1 for a time.
 */
#include "Scenes/Game/play_timer.h"

void CPlayTimer::Start(float max, float left)
{
    _time_max = max;
    _time_left = left > 0.0f ? left : max;
    _play_time = 0.0f;
    _is_started = true;
}

void CPlayTimer::AddTime(float seconds)
{
    _time_left += seconds;
    if (_time_left > _time_max)
        _time_left = _time_max;
}

void CPlayTimer::Update(float dt)
{
    float rate = 1.0f;
    if (_slow_time_left > 0.0f) {
        // With k = (coeff - 1) / slow_time, the rate starts at 1/coeff. E.g. coeff 2 and slow_time
        // 4 give k 0.25: the rate is 0.5, and about 0.67 with 2 s left.
        rate = 1.0f / (_slow_coeff * _slow_time_left + 1.0f);
        _slow_time_left -= dt;
    }
    _time_left -= dt * rate;
    _play_time += dt * rate;
    if (_time_left < 0.0f)
        _time_left = 0.0f;
}

void CPlayTimer::SetSlowdown(float slow_time, float coeff)
{
    // Without slow-down time the coefficient is never read; keep it finite.
    _slow_coeff = slow_time > 0.0f ? (coeff - 1.0f) / slow_time : 0.0f;
    _slow_time_left = slow_time;
}

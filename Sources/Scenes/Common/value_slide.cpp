/*
 * Start sets the bounds and a signed rate in units per second, Update moves current by rate times
 * dt and bounces it off a bound by flipping the rate, and Stop parks it at the upper bound.
 */
#include "Scenes/Common/value_slide.h"

void CValueSlide::Start(int from, int to, float seconds)
{
    const float span = static_cast<float>(to) - static_cast<float>(from);
    low = from < to ? static_cast<float>(from) : static_cast<float>(to);
    high = from < to ? static_cast<float>(to) : static_cast<float>(from);
    // Written negated so that NaN seconds also stop it.
    if (!(seconds > 0.0f)) {
        Stop();
        return;
    }
    rate = span / seconds;
    current = static_cast<float>(from);
    running = true;
}

void CValueSlide::Update(float dt)
{
    if (!running)
        return;
    current += rate * dt;
    if (rate > 0.0f && current >= high) {
        current = high;
        rate = -rate;
    } else if (rate < 0.0f && current <= low) {
        current = low;
        rate = -rate;
    }
}

void CValueSlide::Stop()
{
    running = false;
    current = high;
}

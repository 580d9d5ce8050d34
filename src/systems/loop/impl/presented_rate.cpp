/*
 * Keeps the times of presented frames inside a one-second window and counts those still in it.
 */
#include "presented_rate.h"

#include <algorithm>

namespace ovra::engine_impl {

void presented_rate::OnPresented(uint32_t now)
{
    // Unsigned subtraction keeps ages right across a clock wraparound; a stamp a full second old
    // or older is dropped.
    while (!_times.empty() && now - _times.front() >= window_ms)
        _times.pop_front();
    _times.push_back(now);
}

int presented_rate::Get(uint32_t now) const
{
    const auto recent = std::find_if(_times.begin(), _times.end(),
                                     [now](uint32_t time) { return now - time < window_ms; });
    return static_cast<int>(_times.end() - recent);
}

} // namespace ovra::engine_impl

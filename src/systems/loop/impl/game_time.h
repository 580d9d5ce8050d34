#pragma once

#include <cstdint>

namespace ovra::engine_impl {

// The loop's game clock, advanced by frame steps. The seconds are kept as whole hundreds plus
// a fraction below 100, so the float keeps millisecond precision when the program runs for
// hours.
class game_time {
public:
    void Advance(float dt);

    int32_t GetMilliseconds() const { return _time_ms; }
    float GetSeconds() const { return _time; }

private:
    int32_t _time_ms = 0;
    float _time = 0.0f;
    float _time_whole = 0.0f;
    float _time_fraction = 0.0f;
};

} // namespace ovra::engine_impl

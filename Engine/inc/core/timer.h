#pragma once

#include <cstdint>

namespace ovra::core {

// Real time: a monotonic millisecond count that wraps as an unsigned 32-bit value.
struct system_clock {
    static uint32_t now();
};

// The game clock: stands still while the window is inactive.
struct loop_clock {
    static uint32_t now();
};

// The game's play time of the level in play, in milliseconds; 0 when no level is in play.
using level_clock = int (*)();

// The game registers its level clock at start-up (null unregisters it). Until then the level
// clock reads 0, and the first read of it is reported as an error.
void register_level_clock(level_clock clock);

// A millisecond timer on Clock with start, stop, pause, resume and an expiry duration.
// A new timer is stopped at 0.
template <class Clock>
class timer {
public:
    enum state : int32_t { running = 0, stopped = 1, paused = 2 };

    // From stopped: runs again from 0. From paused: goes on, skipping the paused span.
    void Resume()
    {
        const uint32_t now = Clock::now();
        if (_state == stopped) {
            _start = now;
            _stop = 0;
        } else if (_state == paused) {
            _start += now - _stop;
        }
        _state = running;
    }

    void Pause()
    {
        if (_state != running)
            return;
        _state = paused;
        _stop = Clock::now();
    }

    // A paused timer keeps the time it was paused at: the paused span never counts.
    void Stop()
    {
        if (_state == running)
            _stop = Clock::now();
        _state = stopped;
    }

    void Restart()
    {
        Stop();
        Resume();
    }

    void Start(uint32_t duration_ms)
    {
        Restart();
        _duration = duration_ms;
    }

    // Takes effect at once, also on a running timer: a restart with a new duration is Stop,
    // Resume and then this.
    void SetDuration(uint32_t duration_ms) { _duration = duration_ms; }

    uint32_t GetElapsed() const
    {
        return span(_start, _state == running ? Clock::now() : _stop);
    }

    // A stopped timer never expires; a paused one can.
    bool IsExpired() const { return _state != stopped && GetElapsed() >= _duration; }

    state GetState() const { return _state; }
    uint32_t GetDuration() const { return _duration; }

private:
    // Wrapping differences stay right across the 32-bit turn of a clock; a clock that fell
    // back behind the start (a level's play time starting over) gives 0, not a huge span.
    static uint32_t span(uint32_t from, uint32_t to)
    {
        const uint32_t difference = to - from;
        return static_cast<int32_t>(difference) < 0 ? 0 : difference;
    }

    state _state = stopped;
    uint32_t _start = 0;
    uint32_t _stop = 0;
    uint32_t _duration = 0;
};

// Numbered stopwatches for coarse timings of long steps. start_timer gives false when the
// stopwatch already runs; lap_timer gives the seconds since its start or last lap (0 for one
// never started) and starts the next lap.
bool start_timer(int index);
float lap_timer(int index);

} // namespace ovra::core

// The play time of the level in play, from the level clock the game registered.
struct scene_clock {
    static uint32_t now();
};

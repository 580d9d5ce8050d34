#pragma once

#include "systems/loop/impl/loop_timing.h"

#include <cstdint>

// A loop clock that runs only as the loop uses it: each reading moves it on by the cost of a
// pass, each sleep by the time slept. A test of pacing then holds on any machine, however busy.
class SimulatedLoopTiming : public ovra::engine_impl::ILoopTiming {
public:
    static constexpr uint32_t reading_us = 20;

    uint32_t Now() override
    {
        _us += reading_us;
        return static_cast<uint32_t>(_us / 1000);
    }
    void Sleep(uint32_t ms) override { _us += static_cast<uint64_t>(ms) * 1000; }

    // Time passing outside the loop (a frame's own work).
    void Spend(uint32_t ms) { _us += static_cast<uint64_t>(ms) * 1000; }
    uint32_t Ms() const { return static_cast<uint32_t>(_us / 1000); }

private:
    uint64_t _us = 0;
};

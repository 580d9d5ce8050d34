#pragma once

#include <cstdint>
#include <memory>

namespace ovra::engine_impl {

// Where the loop reads the millisecond clock and waits: the system's, or a test's, so that a
// test of pacing holds however busy the machine is.
class ILoopTiming {
public:
    virtual uint32_t Now() = 0;
    virtual void Sleep(uint32_t ms) = 0;
    virtual ~ILoopTiming() = default;
};

// The system's millisecond clock and SDL's sleep.
std::unique_ptr<ILoopTiming> MakeSystemLoopTiming();

} // namespace ovra::engine_impl

#pragma once

#include <cstdint>

namespace ovra::kernel_impl {

// A one-shot span of the system clock (milliseconds) that ends itself once expired.
class SuspendTimer {
public:
    void Start(uint64_t now_ms, uint64_t duration_ms)
    {
        _end_ms = now_ms + duration_ms;
        _running = true;
    }
    // True until the span has passed; the first call after that stops the timer.
    bool IsRunning(uint64_t now_ms)
    {
        if (_running && now_ms >= _end_ms)
            _running = false;
        return _running;
    }

private:
    uint64_t _end_ms = 0;
    bool _running = false;
};

} // namespace ovra::kernel_impl

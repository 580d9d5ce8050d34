#pragma once

#include <cstdint>
#include <deque>

namespace ovra::engine_impl {

// Frames shown on the screen in the last second: what a frame rate names. Passes of the loop
// that show nothing, and the long gaps of a loop at rest, count as they look.
class presented_rate {
public:
    static constexpr uint32_t window_ms = 1000;

    // A frame reached the screen at `now` (milliseconds of the system clock).
    void OnPresented(uint32_t now);
    // The frames presented in the second up to `now`.
    int Get(uint32_t now) const;

private:
    std::deque<uint32_t> _times; // of the frames presented in the last second, oldest first
};

} // namespace ovra::engine_impl

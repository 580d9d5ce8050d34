#pragma once

#include <cstdint>
#include <optional>

namespace ovra::engine_impl {

// When the loop draws only a few frames a second: while its window is out of sight, and once
// the application has drawn the same picture for a while (a pause behind a dialog that does
// not move). Input wakes it at once, so a click or a key is taken by the next frame at the full
// rate; so does the first frame that draws something else.
class rest_rule {
public:
    // The same picture for this long first.
    static constexpr uint32_t still_ms = 500;
    // Milliseconds between resting frames: under the loop's stall clamp, so that the frame
    // steps, and with them the game clock, keep real time.
    static constexpr uint32_t resting_period_ms = 160;
    // The longest sleep at rest: input waits no longer than this to be seen.
    static constexpr uint32_t input_poll_ms = 10;

    // Input arrived: draw at the full rate until the picture has been still again.
    void Wake() { _digest.reset(); }
    // The digest of what the application drew in the frame that ran at `now`.
    void OnDrawn(uint64_t digest, uint32_t now);
    bool IsResting(bool out_of_sight, uint32_t now) const;

private:
    std::optional<uint64_t> _digest; // of the picture still since _still_since
    uint32_t _still_since = 0;
};

} // namespace ovra::engine_impl

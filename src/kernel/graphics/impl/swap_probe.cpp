#include "kernel/graphics/impl/swap_probe.h"

#include "kernel/graphics.h"

#include <algorithm>
#include <array>
#include <chrono>

namespace ovra::kernel_impl {
namespace {

// A driver may queue two or three frames before its swaps wait; the median looks past them.
constexpr int probe_swaps = 8;

} // namespace

// Times probe_swaps frames; each gap runs from the end of one frame to the end of the next, and a
// failed BeginScene still counts. nth_element places the fifth smallest of eight, the upper
// middle, at index 4.
double MedianSwapMs(IGraphics& graphics)
{
    using clock = std::chrono::steady_clock;
    std::array<double, probe_swaps> gaps{};
    clock::time_point last = clock::now();
    for (double& gap : gaps) {
        if (graphics.BeginScene({})) {
            graphics.Clear(0, CLEAR_COLOR | CLEAR_DEPTH);
            graphics.EndScene();
        }
        const clock::time_point now = clock::now();
        gap = std::chrono::duration<double, std::milli>(now - last).count();
        last = now;
    }
    std::nth_element(gaps.begin(), gaps.begin() + probe_swaps / 2, gaps.end());
    return gaps[probe_swaps / 2];
}

bool SwapsLookPaced(double free_ms, double synced_ms, int refresh_rate)
{
    if (refresh_rate <= 0)
        return false;
    const double period_ms = 1000.0 / refresh_rate;
    // Example: at 60 Hz the period is 16.67 ms; synced 16 ms passes 12.5 ms, and free 3 ms is
    // under 8 ms, so the answer is yes, while free 10 ms gives no.
    return synced_ms >= 0.75 * period_ms && free_ms <= 0.5 * synced_ms;
}

} // namespace ovra::kernel_impl

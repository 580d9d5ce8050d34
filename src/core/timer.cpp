/*
 * Keeps numbered stopwatches in a table that grows on demand, read from the monotonic clock in
 * milliseconds; start_timer must run before lap_timer returns anything but 0.
 */
#include "core/timer.h"

#include <ctime>
#include <vector>

namespace ovra::core {
namespace {

constexpr int64_t not_running = -1;

int64_t monotonic_ms()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

std::vector<int64_t>& stopwatches()
{
    static std::vector<int64_t> table;
    return table;
}

} // namespace

uint32_t system_clock::now()
{
    // Truncated to 32 bits, so it wraps about every 49.7 days.
    return static_cast<uint32_t>(monotonic_ms());
}

bool start_timer(int index)
{
    if (index < 0)
        return false;
    std::vector<int64_t>& table = stopwatches();
    const size_t at = static_cast<size_t>(index);
    if (table.size() <= at)
        table.resize(at + 1, not_running);
    // A stopwatch already running is not restarted.
    if (table[at] != not_running)
        return false;
    table[at] = monotonic_ms();
    return true;
}

float lap_timer(int index)
{
    std::vector<int64_t>& table = stopwatches();
    const size_t at = static_cast<size_t>(index);
    if (index < 0 || at >= table.size() || table[at] == not_running)
        return 0.0f;
    const int64_t now = monotonic_ms();
    const int64_t lap = now - table[at];
    // Each lap restarts the count: started at 1000 ms and lapped at 3500 ms gives 2.5, and the
    // next lap counts from 3500.
    table[at] = now;
    return static_cast<float>(lap) / 1000.0f;
}

} // namespace ovra::core

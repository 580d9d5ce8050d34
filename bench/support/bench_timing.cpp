/*
 * Reads the POSIX thread and process CPU clocks as seconds, and builds on the thread clock a
 * per-frame timer that ends with glFinish, plus a median helper.
 */
#include "bench_timing.h"

#include <GL/gl.h>

#include <algorithm>
#include <ctime>

namespace bench {

namespace {

double CpuSeconds(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

} // namespace

double ThreadCpuSeconds() { return CpuSeconds(CLOCK_THREAD_CPUTIME_ID); }

double ProcessCpuSeconds() { return CpuSeconds(CLOCK_PROCESS_CPUTIME_ID); }

double CpuMsPerFrame(int frames, const std::function<void()>& frame)
{
    frame();
    const double start = ThreadCpuSeconds();
    for (int i = 0; i < frames; ++i)
        frame();
    glFinish();
    return (ThreadCpuSeconds() - start) * 1000.0 / frames;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    // The upper middle of a sorted copy, so 4 values give index 2.
    return values[values.size() / 2];
}

} // namespace bench

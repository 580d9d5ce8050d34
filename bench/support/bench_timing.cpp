#include "bench_timing.h"

#include <GL/gl.h>

#include <algorithm>
#include <ctime>

namespace bench {

double ThreadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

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
    return values[values.size() / 2];
}

} // namespace bench

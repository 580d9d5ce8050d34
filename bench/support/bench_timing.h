#pragma once

#include <functional>
#include <vector>

namespace bench {

// CPU time of the calling thread: what the engine spends, whatever the machine's load.
double ThreadCpuSeconds();
// CPU time of the whole process: every thread, the driver's and the mixer's too.
double ProcessCpuSeconds();
// Draws one frame to settle shaders and buffers, then times `frames` more and waits for the
// GPU to finish them: CPU milliseconds per frame.
double CpuMsPerFrame(int frames, const std::function<void()>& frame);
double Median(std::vector<double> values);

} // namespace bench

// Runs the main loop with a trivial application and prints how closely frames start on their
// period and how much of the time the loop thread spends on the CPU: with a rate set the loop
// sleeps its wait away a millisecond at a time, so a frame starts within a millisecond of its
// time and the thread hardly runs between frames. Usage: bench_loop_pacing [fps] [frames]
#include "bench_screen.h"
#include "bench_timing.h"

#include "core/accessors.h"
#include "engine/loop.h"
#include "engine/loop_provider.h"
#include "engine/runnable.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Records the real interval before every frame and asks to close after `frames`.
class interval_recorder : public ovra::IRunnable {
public:
    interval_recorder(ovra::ILoop& loop, int frames) : _loop(loop), _frames(frames) {}

    std::vector<double> intervals_ms;

    void ProcessInput(float) override {}
    bool Update(float) override
    {
        if (_loop.GetFrameNumber() > 2) // the first stamps carry start-up
            intervals_ms.push_back(_loop.GetFrameInterval() * 1000.0);
        return static_cast<int>(intervals_ms.size()) < _frames;
    }
    void Render() override {}
    void Start() override {}
    void Stop() override {}
    bool OnActivate() override { return true; }
    bool OnDeactivate() override { return true; }
    bool OnClose() override { return true; }
    bool OnDeviceReset() override { return true; }

private:
    ovra::ILoop& _loop;
    int _frames;
};

double Percentile(std::vector<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    return values[static_cast<size_t>(fraction * static_cast<double>(values.size() - 1))];
}

} // namespace

int main(int argc, char** argv)
{
    const float fps = argc > 1 ? static_cast<float>(std::atof(argv[1])) : 60.0f;
    const int frames = argc > 2 ? std::max(10, std::atoi(argv[2])) : 300;

    SDL_InitSubSystem(SDL_INIT_VIDEO);
    {
        bench::CBenchScreen screen("Loop pacing");
        // The loop runs frames only while its window is active.
        SDL_RaiseWindow(screen.window()->GetHandle());
        SDL_SetWindowInputFocus(screen.window()->GetHandle());

        ovra::LoopDesc desc;
        desc._fps = fps;
        auto provider = ovra::engine_impl::CreateLoopSystem(desc);
        ovra::ILoop& loop = *provider->GetLoop()._ptr;
        interval_recorder app(loop, frames);

        const auto wall_start = std::chrono::steady_clock::now();
        const double cpu_start = bench::ThreadCpuSeconds();
        loop.Run(&app);
        const double cpu = bench::ThreadCpuSeconds() - cpu_start;
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_start).count();
        const float measured_fps = loop.GetRealFps();
        provider->Destroy();

        if (app.intervals_ms.empty()) {
            std::printf("no frames ran: the window never became active\n");
            return 1;
        }
        const double period = fps > 0.0f ? 1000.0 / fps : 0.0;
        std::vector<double> late;
        for (const double interval : app.intervals_ms)
            late.push_back(std::abs(interval - period));
        std::printf("rate %.1f fps (period %.2f ms), %zu frames in %.2f s: measured %.1f fps\n",
                    static_cast<double>(fps), period, app.intervals_ms.size(), wall,
                    static_cast<double>(measured_fps));
        std::printf("interval off its period: median %.2f ms, 95th %.2f ms, worst %.2f ms\n",
                    bench::Median(late), Percentile(late, 0.95),
                    *std::max_element(late.begin(), late.end()));
        std::printf("loop thread on the CPU %.0f %% of the time\n", 100.0 * cpu / wall);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return 0;
}

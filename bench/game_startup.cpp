// The game's start, from the engine's start to the main menu's first frame, as the program runs
// it: the engine, the splash screens, the loading screen that runs the start-up steps, and the
// switch to the menu. Each run starts in a process of its own with an empty save folder (a first
// start). For each start-up step it prints the time the step's own work took and the time from
// the step before (the frames between them); then the parts of the start and the total outside
// the splash: everything but the splash screens and the loading screen's fades, whose lengths
// the data sets. Minimum and median over the runs. Run it on a display, real or virtual:
//   xvfb-run -s "-screen 0 1920x1080x24" build/release/bench_game_startup [runs, default 7]
#include "Scenes/Splash/splash_scene.h"
#include "game.h"
#include "game_bench_run.h"
#include "scene_ids.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using steady = std::chrono::steady_clock;

constexpr int steps = 21;

// One start's times, in milliseconds from the start of the engine.
struct StartTimes {
    double game_start = 0;    // the game object made, before the engine's loop starts
    double first_frame = 0;   // the splash scene's first frame begins
    double loading_shown = 0; // the splash screens are over: the loading screen comes in
    std::array<double, steps> step_begin{};
    std::array<double, steps> step_work{};
    double splash_left = 0; // the frame in which the splash scene finished begins
    double menu_frame = 0;  // the menu's first frame has been drawn
};

double Ms(steady::time_point from, steady::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// The game as the program runs it, its steps and frames timed.
class TimedGame : public CGame {
public:
    TimedGame(steady::time_point engine_start, StartTimes& times)
        : _engine_start(engine_start), _times(times)
    {
        _times.game_start = Now();
    }

    void InitStep(int step) override
    {
        const double begin = Now();
        CGame::InitStep(step);
        if (step >= 0 && step < steps) {
            _times.step_begin[static_cast<size_t>(step)] = begin;
            _times.step_work[static_cast<size_t>(step)] = Now() - begin;
        }
    }

    // False, which ends the loop, once the menu has been drawn.
    bool Update(float dt) override
    {
        if (_done)
            return false;
        const double begin = Now();
        if (_times.first_frame == 0)
            _times.first_frame = begin;
        const int scene = GetCurSceneId();
        const bool running = CGame::Update(dt);
        if (scene == SCENE_SPLASH && GetCurSceneId() != SCENE_SPLASH)
            _times.splash_left = begin;
        if (_times.loading_shown == 0 && GetCurSceneId() == SCENE_SPLASH) {
            const auto* splash = dynamic_cast<const CSplashScene*>(GetCurScene());
            if (splash && splash->GetPhase() == 2)
                _times.loading_shown = begin;
        }
        return running;
    }

    void Render() override
    {
        CGame::Render();
        if (GetCurSceneId() == SCENE_MENU && _times.menu_frame == 0) {
            _times.menu_frame = Now();
            _done = true;
        }
    }

    void FreeGame() { FreeDepots(); }

private:
    double Now() const { return Ms(_engine_start, steady::now()); }

    steady::time_point _engine_start;
    StartTimes& _times;
    bool _done = false;
};

// One start in this process; false when the game did not reach the menu.
bool RunOnce(StartTimes& times)
{
    const steady::time_point engine_start = steady::now();
    bench::RunInGameEngine<TimedGame>(
        "bench_game_startup", [&] { return std::make_shared<TimedGame>(engine_start, times); });
    return times.menu_frame > 0;
}

// The parts of one start, in the order they are printed.
struct Parts {
    std::array<double, steps> work{};
    std::array<double, steps> from_previous{};
    double engine = 0; // the engine's start and the game's until its first frame
    double splash_screens = 0;
    double fade_in = 0;     // the loading screen's fade before the first step
    double steps_total = 0; // from the first step's start to the last step's end
    double fade_out = 0;    // from the last step to the frame that leaves the splash scene
    double to_menu = 0;     // from that frame to the menu drawn
    double total = 0;
    double outside = 0;
};

Parts PartsOf(const StartTimes& t)
{
    Parts p;
    for (size_t i = 0; i < steps; ++i) {
        p.work[i] = t.step_work[i];
        p.from_previous[i] =
            i == 0 ? t.step_begin[0] - t.loading_shown : t.step_begin[i] - t.step_begin[i - 1];
    }
    const double last_end = t.step_begin[steps - 1] + t.step_work[steps - 1];
    p.engine = t.first_frame;
    p.splash_screens = t.loading_shown - t.first_frame;
    p.fade_in = t.step_begin[0] - t.loading_shown;
    p.steps_total = last_end - t.step_begin[0];
    p.fade_out = t.splash_left - last_end;
    p.to_menu = t.menu_frame - t.splash_left;
    p.total = t.menu_frame;
    p.outside = p.engine + p.steps_total + p.to_menu;
    return p;
}

double Min(std::vector<double> values) { return *std::min_element(values.begin(), values.end()); }

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void PrintRow(const char* name, const std::vector<Parts>& runs, double Parts::*part)
{
    std::vector<double> values;
    for (const Parts& p : runs)
        values.push_back(p.*part);
    std::printf("%-34s %9.1f %9.1f\n", name, Min(values), Median(values));
}

void PrintStepRow(int step, const std::vector<Parts>& runs)
{
    std::vector<double> work, gap;
    for (const Parts& p : runs) {
        work.push_back(p.work[static_cast<size_t>(step)]);
        gap.push_back(p.from_previous[static_cast<size_t>(step)]);
    }
    std::printf("step %2d %26s %9.1f %9.1f %9.1f %9.1f\n", step, "", Min(work), Median(work),
                Min(gap), Median(gap));
}

void PrintTable(const std::vector<Parts>& runs)
{
    std::printf("%zu starts, milliseconds\n\n", runs.size());
    std::printf("%-34s %9s %9s %9s %9s\n", "", "work min", "median", "from prev", "median");
    for (int step = 0; step < steps; ++step)
        PrintStepRow(step, runs);
    std::printf("\n%-34s %9s %9s\n", "", "min", "median");
    PrintRow("engine and game to the first frame", runs, &Parts::engine);
    PrintRow("splash screens (data)", runs, &Parts::splash_screens);
    PrintRow("loading screen fade in (data)", runs, &Parts::fade_in);
    PrintRow("start-up steps", runs, &Parts::steps_total);
    PrintRow("loading screen fade out (data)", runs, &Parts::fade_out);
    PrintRow("switch to the menu, first frame", runs, &Parts::to_menu);
    PrintRow("total to the menu", runs, &Parts::total);
    PrintRow("outside the splash", runs, &Parts::outside);
}

} // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    std::vector<Parts> results;
    for (int run = 0; run < runs; ++run) {
        // Each start in a fresh process, as a player's is: nothing cached from the one before.
        int pipe_ends[2];
        if (pipe(pipe_ends) != 0)
            return 1;
        const pid_t child = fork();
        if (child == 0) {
            close(pipe_ends[0]);
            StartTimes times;
            const bool reached = RunOnce(times);
            if (reached && write(pipe_ends[1], &times, sizeof times) != sizeof times)
                _exit(1);
            _exit(reached ? 0 : 1);
        }
        close(pipe_ends[1]);
        StartTimes times;
        const bool got = read(pipe_ends[0], &times, sizeof times) == sizeof times;
        close(pipe_ends[0]);
        int status = 0;
        waitpid(child, &status, 0);
        if (!got) {
            std::fprintf(stderr, "start %d did not reach the menu\n", run + 1);
            return 1;
        }
        results.push_back(PartsOf(times));
    }
    PrintTable(results);
    return 0;
}

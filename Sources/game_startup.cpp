// The application's start-up steps, run by the splash scene. Only what exists so far is
// started here; each later part of the game adds its step.

#include "game.h"

#include "play_time_rule.h"

#include "core/accessors.h"
#include "core/timer.h"
#include "kernel/log.h"
#include "kernel/window.h"

namespace {

constexpr int step_count = 21;
constexpr int last_step = step_count - 1;

// Stopwatch 1 runs from the end of the engine start, stopwatch 2 from the program start.
constexpr int game_stopwatch = 1;
constexpr int total_stopwatch = 2;

} // namespace

int CGame::GetStepCount() const { return step_count; }

void CGame::InitStep(int step)
{
    if (step != last_step)
        return;
    _play_time_timer.Start(play_time_period_ms);
    ovra::kernel::log->Debug("Game initialized in %5.3f seconds",
                             static_cast<double>(ovra::core::lap_timer(game_stopwatch)));
    ovra::kernel::log->Debug("Total init time %5.3f seconds",
                             static_cast<double>(ovra::core::lap_timer(total_stopwatch)));
    ovra::kernel::log->DebugBold("Running %s...", ovra::kernel::window->GetAppName().c_str());
}

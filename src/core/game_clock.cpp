#include "engine/game_clock.h"

#include "core/accessors.h"
#include "core/report.h"
#include "core/timer.h"
#include "engine/loop.h"

namespace ovra {
namespace {

// The clock the game registered, and whether a read without one was already reported (once
// per spell without a clock, so a forgotten registration does not flood the log every frame).
struct SLevelClock {
    core::level_clock _clock = nullptr;
    bool _missing_reported = false;
};

SLevelClock& registered_level_clock()
{
    static SLevelClock level_clock;
    return level_clock;
}

} // namespace

namespace engine {

int time_ms()
{
    return loop.IsValid() ? loop->GetTime() : 0;
}

} // namespace engine

namespace core {

uint32_t loop_clock::now()
{
    return static_cast<uint32_t>(engine::time_ms());
}

void register_level_clock(level_clock clock)
{
    registered_level_clock() = {clock, false};
}

} // namespace core
} // namespace ovra

uint32_t scene_clock::now()
{
    ovra::SLevelClock& registered = ovra::registered_level_clock();
    if (registered._clock)
        return static_cast<uint32_t>(registered._clock());
    if (!registered._missing_reported) {
        registered._missing_reported = true;
        OVRA_REPORT(ovra::core::report_error,
                    "Timer on the level clock, but no level clock is registered: it reads 0.");
    }
    return 0;
}

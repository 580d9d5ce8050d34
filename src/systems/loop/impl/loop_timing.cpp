/*
 * Supplies the loop's default timing behind ILoopTiming: readings come from the system millisecond
 * clock and waits go to SDL_Delay.
 */
#include "loop_timing.h"

#include "core/timer.h"

#include <SDL2/SDL.h>

namespace ovra::engine_impl {
namespace {

class system_loop_timing final : public ILoopTiming {
public:
    uint32_t Now() override { return core::system_clock::now(); }
    void Sleep(uint32_t ms) override { SDL_Delay(ms); }
};

} // namespace

std::unique_ptr<ILoopTiming> MakeSystemLoopTiming()
{
    return std::make_unique<system_loop_timing>();
}

} // namespace ovra::engine_impl

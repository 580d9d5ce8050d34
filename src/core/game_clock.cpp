#include "engine/game_clock.h"

#include "core/accessors.h"
#include "engine/loop.h"

namespace ovra::engine {

int time_ms()
{
    return loop.IsValid() ? loop->GetTime() : 0;
}

} // namespace ovra::engine

// The game's own definition replaces this one when it links.
__attribute__((weak)) int GetLevelPlayTimeMs()
{
    return 0;
}

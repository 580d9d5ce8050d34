#include "frame_pacing.h"

#include "core/accessors.h"
#include "engine/loop.h"
#include "kernel/graphics.h"

float CappedLoopRate(bool capped, bool swap_paced, int refresh_rate)
{
    // Where the swap waits, a rate of the loop's own would only fight it over the odd
    // millisecond and now and then miss a refresh.
    return capped && !swap_paced ? static_cast<float>(refresh_rate) : 0.0f;
}

void ApplyFramePacing(bool capped, ovra::IGraphicsInternal& graphics, ovra::ILoop& loop)
{
    graphics.SetVsync(capped);
    const bool swap_paced = capped && graphics.IsSwapPaced();
    loop.SetFps(CappedLoopRate(capped, swap_paced, graphics.GetRefreshRate()));
}

void ApplyFramePacing(bool capped)
{
    ApplyFramePacing(capped, *ovra::kernel::graphics_internal.get(), *ovra::engine::loop.get());
}

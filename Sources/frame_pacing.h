#pragma once

namespace ovra {
class IGraphicsInternal;
class ILoop;
} // namespace ovra

// How the game paces its frames. With the cap on, a frame waits for the display's refresh: in
// the swap where the driver's sync does that, else in the loop at the display's rate. With the
// cap off, frames run as fast as they can.

// The loop's own rate for the cap; 0 for none.
float CappedLoopRate(bool capped, bool swap_paced, int refresh_rate);

// Asks the device for sync when capped, then sets the loop's rate by what the swaps do.
void ApplyFramePacing(bool capped, ovra::IGraphicsInternal& graphics, ovra::ILoop& loop);
// The same on the engine's device and loop.
void ApplyFramePacing(bool capped);

#pragma once

namespace ovra {
class IGraphics;
}

namespace ovra::kernel_impl {

// The median time between the swaps of a few frames of a cleared screen drawn through the
// device, in milliseconds.
double MedianSwapMs(IGraphics& graphics);

// Whether swaps wait for the display, from the median spacing of swaps without sync and with
// it. Synced swaps a refresh period apart mean nothing unless free ones come much faster: on a
// machine too busy to tell, the answer is no, and the loop paces the frames itself, which
// costs at most a frame now and then where sync did work; the other mistake would let frames
// run as fast as they can.
bool SwapsLookPaced(double free_ms, double synced_ms, int refresh_rate);

} // namespace ovra::kernel_impl

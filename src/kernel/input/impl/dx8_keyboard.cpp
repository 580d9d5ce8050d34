/*
 * Keeps the keyboard snapshot and the characters typed in the frame. Poll replaces both from the
 * device, and GetChar hands the characters out oldest first, then 0 once none are left.
 */
#include "kernel/input/impl/dx8_keyboard.h"

#include "kernel/input/impl/window_keyboard_device.h"

namespace ovra::kernel_impl {

int CDx8Keyboard::GetChar()
{
    if (_chars.empty())
        return 0;
    const int oldest = _chars.front();
    _chars.pop_front();
    return oldest;
}

void CDx8Keyboard::Poll(bool hold)
{
    KeyState now{};
    // The device is read even during a hold, and that read takes its unread presses.
    const bool read = _device && _device->Read(now);
    if (hold)
        _keys.polls().Hold();
    else if (read)
        _keys.polls().Advance(now);
    else
        _keys.polls().Clear();
    if (_device)
        _device->TakeChars(_chars);
    else
        _chars.clear();
}

} // namespace ovra::kernel_impl

#pragma once

#include "kernel/input.h"
#include "kernel/input/impl/key_snapshot.h"

#include <deque>

namespace ovra::kernel_impl {

class CWindowKeyboardDevice;

// The keyboard snapshot of the current frame and the characters typed before it.
class CDx8Keyboard final : public IKeyboard {
public:
    // Without a device every key reads as up and nothing is typed.
    explicit CDx8Keyboard(CWindowKeyboardDevice* device) : _device(device) {}

    bool IsPressed(int key) const override { return _keys.IsPressed(key); }
    bool IsAnyPressed() const override { return _keys.IsAnyPressed(); }
    bool IsReleased(int key) const override { return _keys.IsReleased(key); }
    bool IsAnyReleased() const override { return _keys.IsAnyReleased(); }
    bool IsDown(int key) const override { return _keys.IsDown(key); }
    bool IsAnyDown() const override { return _keys.IsAnyDown(); }
    bool HasChar() const override { return !_chars.empty(); }
    int GetChar() override;

    // Takes this frame's snapshot. While held, the keys stay as they were, so no key goes
    // down or up. Characters left unread from the previous frame are dropped.
    void Poll(bool hold);

private:
    CWindowKeyboardDevice* _device;
    KeySnapshot _keys;
    std::deque<int> _chars;
};

} // namespace ovra::kernel_impl

#pragma once

#include "kernel/input/impl/key_snapshot.h"
#include "kernel/window.h"

#include <deque>

namespace ovra::kernel_impl {

// The system keyboard read in immediate mode: the keys the window's key events leave held, and
// the characters typed since the last take. It listens to the window from construction to
// destruction; without a window it stays closed and reads fail. Main thread only.
class CWindowKeyboardDevice {
public:
    CWindowKeyboardDevice();
    ~CWindowKeyboardDevice();
    CWindowKeyboardDevice(const CWindowKeyboardDevice&) = delete;
    CWindowKeyboardDevice& operator=(const CWindowKeyboardDevice&) = delete;

    bool IsOpen() const { return _open; }
    bool Read(KeyState& keys);
    // Hands over the characters typed since the previous take; `chars` gets exactly those.
    void TakeChars(std::deque<int>& chars);

private:
    // The window's listeners are plain functions: they reach the listening device here.
    static inline CWindowKeyboardDevice* _listening = nullptr;
    static bool OnKey(const SWindowKeyEvent* event);
    void Handle(const SWindowKeyEvent& event);
    bool IsAltHeld() const;

    bool _open = false;
    ButtonLatch<key_count> _keys;
    std::deque<int> _pending_chars;
};

} // namespace ovra::kernel_impl

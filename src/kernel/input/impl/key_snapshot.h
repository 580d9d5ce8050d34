#pragma once

#include "kernel/input/impl/button_snapshot.h"

namespace ovra::kernel_impl {

inline constexpr std::size_t key_count = 256;
using KeyState = ButtonSnapshot<key_count>::State;

// The keyboard's two polls answered by key number: scan codes 0..255 and the pairs 256..259,
// which are true when either of their two keys is. Other numbers are false.
class KeySnapshot {
public:
    ButtonSnapshot<key_count>& polls() { return _polls; }

    bool IsPressed(int key) const { return Ask(key, &ButtonSnapshot<key_count>::IsPressed); }
    bool IsReleased(int key) const { return Ask(key, &ButtonSnapshot<key_count>::IsReleased); }
    bool IsDown(int key) const { return Ask(key, &ButtonSnapshot<key_count>::IsDown); }
    bool IsAnyPressed() const { return _polls.IsAnyPressed(key_count); }
    bool IsAnyReleased() const { return _polls.IsAnyReleased(key_count); }
    bool IsAnyDown() const { return _polls.IsAnyDown(key_count); }

private:
    bool Ask(int key, bool (ButtonSnapshot<key_count>::*query)(std::size_t) const) const;

    ButtonSnapshot<key_count> _polls;
};

} // namespace ovra::kernel_impl

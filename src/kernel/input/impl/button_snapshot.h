#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace ovra::kernel_impl {

// Bit 7 of a state byte means the button or key is held.
inline constexpr uint8_t held_bit = 0x80;

// The previous and the current poll of N buttons or keys: a button went down this frame when
// it was up before and is held now, and went up in the opposite case.
template <std::size_t N>
class ButtonSnapshot {
public:
    using State = std::array<uint8_t, N>;

    // The new poll becomes current.
    void Advance(const State& now)
    {
        _prev = _now;
        _now = now;
    }
    // A poll that must show no change: current stays, so nothing went down or up.
    void Hold() { _prev = _now; }
    void Clear()
    {
        _prev = {};
        _now = {};
    }
    // Exchanges two entries in both polls, so that the exchange itself shows no edge.
    void Exchange(std::size_t a, std::size_t b)
    {
        std::swap(_prev[a], _prev[b]);
        std::swap(_now[a], _now[b]);
    }

    bool IsPressed(std::size_t i) const { return !Held(_prev, i) && Held(_now, i); }
    bool IsReleased(std::size_t i) const { return Held(_prev, i) && !Held(_now, i); }
    bool IsDown(std::size_t i) const { return Held(_now, i); }

    // Queries over the entries 0..count-1.
    bool IsAnyPressed(std::size_t count) const { return Any(count, &ButtonSnapshot::IsPressed); }
    bool IsAnyReleased(std::size_t count) const { return Any(count, &ButtonSnapshot::IsReleased); }
    bool IsAnyDown(std::size_t count) const { return Any(count, &ButtonSnapshot::IsDown); }

private:
    static bool Held(const State& state, std::size_t i) { return (state[i] & held_bit) != 0; }

    bool Any(std::size_t count, bool (ButtonSnapshot::*query)(std::size_t) const) const
    {
        for (std::size_t i = 0; i < count && i < N; ++i)
            if ((this->*query)(i))
                return true;
        return false;
    }

    State _prev{};
    State _now{};
};

// The live state of N buttons or keys as their events set it, read once a frame. A button
// pressed since the last read reads as held even if already let go, so a tap shorter than a
// (slow) frame still gives its press and then its release.
template <std::size_t N>
class ButtonLatch {
public:
    using State = typename ButtonSnapshot<N>::State;

    void Set(std::size_t i, bool down)
    {
        _held[i] = down ? held_bit : 0;
        if (down)
            _pressed_unread[i] = held_bit;
    }
    bool IsHeld(std::size_t i) const { return (_held[i] & held_bit) != 0; }
    // The state for this frame's poll; the presses it shows are then read.
    State Take()
    {
        State state{};
        for (std::size_t i = 0; i < N; ++i)
            state[i] = _held[i] | _pressed_unread[i];
        _pressed_unread = {};
        return state;
    }

private:
    State _held{};
    State _pressed_unread{};
};

} // namespace ovra::kernel_impl

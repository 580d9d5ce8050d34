/*
 * Fakes mouse input for a tool that runs the engine without a window. SwitchBank keeps this
 * frame's and the previous frame's switches, so a press or release shows only in the frame where
 * they differ. ScriptedMouse answers the engine's mouse queries from fields the caller writes.
 * Each frame the caller calls buttons.NextFrame() before setting the new buttons; nothing here
 * moves x, y into prev_x, prev_y.
 */
#pragma once

#include "kernel/input.h"

#include <array>
#include <cstddef>

namespace tools {

// Buttons or keys as two snapshots: this frame's and the previous frame's.
template <std::size_t N>
class SwitchBank {
public:
    // at() throws std::out_of_range on a bad index, while every query below just answers false.
    void Set(int index, bool down) { _now.at(static_cast<std::size_t>(index)) = down; }
    void NextFrame() { _before = _now; }
    // Down now and up before gives true; after NextFrame with no change, it gives false.
    bool IsPressed(int i) const { return InRange(i) && _now[i] && !_before[i]; }
    bool IsReleased(int i) const { return InRange(i) && !_now[i] && _before[i]; }
    bool IsDown(int i) const { return InRange(i) && _now[i]; }
    bool AnyPressed() const { return Any(&SwitchBank::IsPressed); }
    bool AnyReleased() const { return Any(&SwitchBank::IsReleased); }
    bool AnyDown() const { return Any(&SwitchBank::IsDown); }

private:
    static bool InRange(int i) { return i >= 0 && static_cast<std::size_t>(i) < N; }
    bool Any(bool (SwitchBank::*query)(int) const) const
    {
        for (std::size_t i = 0; i < N; ++i)
            if ((this->*query)(static_cast<int>(i)))
                return true;
        return false;
    }
    std::array<bool, N> _now{}, _before{};
};

// A mouse whose position and buttons the caller sets frame by frame, in the engine's mouse
// cell where no window's pointer drives the game.
class ScriptedMouse : public ovra::IMouse {
public:
    SwitchBank<3> buttons;
    int x = 0, y = 0, prev_x = 0, prev_y = 0, wheel = 0;

    void SetSpeed(int) override {}
    int GetSpeed() const override { return 10; }
    bool IsInside() const override { return true; }
    void SetSwapButtons(bool) override {}
    // The previous position stays, so the delta counts this jump.
    void SetPosition(int new_x, int new_y) override { x = new_x, y = new_y; }
    ovra::core::point GetPosition() const override
    {
        return {static_cast<float>(x), static_cast<float>(y)};
    }
    void GetPosition(int& out_x, int& out_y) const override { out_x = x, out_y = y; }
    int GetX() const override { return x; }
    int GetY() const override { return y; }
    void GetDelta(int& dx, int& dy) const override { dx = GetDeltaX(), dy = GetDeltaY(); }
    // With prev_x 100 and x 112, the delta is 12.
    int GetDeltaX() const override { return x - prev_x; }
    int GetDeltaY() const override { return y - prev_y; }
    int GetWheel() const override { return wheel; }
    bool IsPressed(int button) const override { return buttons.IsPressed(button); }
    bool IsAnyPressed() const override { return buttons.AnyPressed(); }
    bool IsReleased(int button) const override { return buttons.IsReleased(button); }
    bool IsAnyReleased() const override { return buttons.AnyReleased(); }
    bool IsDown(int button) const override { return buttons.IsDown(button); }
    bool IsAnyDown() const override { return buttons.AnyDown(); }
};

} // namespace tools

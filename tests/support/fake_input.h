#pragma once

#include "kernel/input.h"
#include "scripted_mouse.h"

#include <array>
#include <deque>

namespace ovra::test {

using tools::SwitchBank;
using FakeMouse = tools::ScriptedMouse;

class FakeKeyboard : public IKeyboard {
public:
    SwitchBank<256> keys;
    std::deque<int> chars;

    bool IsPressed(int key) const override { return keys.IsPressed(Physical(key)); }
    bool IsAnyPressed() const override { return keys.AnyPressed(); }
    bool IsReleased(int key) const override { return keys.IsReleased(Physical(key)); }
    bool IsAnyReleased() const override { return keys.AnyReleased(); }
    bool IsDown(int key) const override { return keys.IsDown(Physical(key)); }
    bool IsAnyDown() const override { return keys.AnyDown(); }
    bool HasChar() const override { return !chars.empty(); }
    int GetChar() override;

private:
    // The Shift pair stands for the left Shift key, the only one the tests press.
    static int Physical(int key) { return key == KEY_SHIFT ? 42 : key; }
};

// A scripted mouse and keyboard in the engine's input cells for the life of the object. Each
// frame the test sets the state, runs the tree's input, then NextFrame makes this frame's state
// the previous one (from which "went down" and "went up" are told).
class FakeInput {
public:
    FakeInput();
    ~FakeInput();
    FakeInput(const FakeInput&) = delete;
    FakeInput& operator=(const FakeInput&) = delete;

    void NextFrame();
    void MoveTo(int x, int y) { mouse.x = x, mouse.y = y; }
    void SetButton(int button, bool down) { mouse.buttons.Set(button, down); }
    void SetKey(int key, bool down) { keyboard.keys.Set(key, down); }

    FakeMouse mouse;
    FakeKeyboard keyboard;

private:
    bool _alive = true;
};

} // namespace ovra::test

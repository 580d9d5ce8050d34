#pragma once

#include "kernel/input/impl/input_manager.h"
#include "kernel/window/impl/window_manager.h"
#include "os/os_mouse.h"

#include <SDL2/SDL.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace input_test {

// The system pointer as a test sets it.
class FakeOsMouse : public ovra::IOsMouse {
public:
    int GetMouseSpeed() override { return speed; }
    void SetMouseSpeed(int value) override { speed_sets.push_back(value); }
    bool IsButtonsNormal() override { return !swapped; }
    ovra::core::ipoint GetCursorPos(SDL_Window*, bool* is_inside) override
    {
        if (is_inside)
            *is_inside = inside;
        return cursor;
    }
    bool SetCursorPos(SDL_Window*, const ovra::core::ipoint& position) override
    {
        moves.push_back(position);
        cursor = position;
        return true;
    }

    int speed = 7;
    bool swapped = false;
    bool inside = true;
    ovra::core::ipoint cursor{10, 20};
    std::vector<int> speed_sets;
    std::vector<ovra::core::ipoint> moves;
};

// The input part on a real window fed by SDL's event queue, with the OS mouse faked and no
// graphics device (window pixels are then logical units).
class InputFixture : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Makes the input anew (the previous one goes first).
    void Create(const ovra::InputDesc& desc = {});
    void DestroyInput();
    void Frame() { _manager->GetInputInternal()->Update(); }

    static void PushKey(SDL_Scancode scancode, bool down, uint16_t mod = KMOD_NONE);
    static void PushButton(uint8_t button, bool down);
    static void PushWheel(float steps);
    static void PushText(const std::string& text);

    ovra::IMouse& mouse() { return *_manager->GetMouse()._ptr; }
    ovra::IKeyboard& keyboard() { return *_manager->GetKeyboard()._ptr; }
    ovra::IInput& input() { return *_manager->GetInput()._ptr; }
    ovra::IInputInternal& internal() { return *_manager->GetInputInternal()._ptr; }

    FakeOsMouse _os_mouse;

private:
    bool _os_mouse_alive = true;
    ovra::core::singleton_ref<ovra::kernel_impl::IWindowManager> _window;
    ovra::core::singleton_ref<ovra::kernel_impl::IInputManager> _manager;
};

} // namespace input_test

#pragma once

#include "engine/cursor.h"
#include "engine/loop_provider.h"
#include "engine/media.h"
#include "kernel/graphics3d.h"
#include "kernel/input.h"
#include "kernel/window.h"
#include "kernel/window/impl/window_manager.h"

#include "engine_cells.h"
#include "scripted_app.h"
#include "simulated_loop_timing.h"
#include "test_device.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <string>

class recording_device : public test_device {
public:
    explicit recording_device(step_log& steps) : _steps(steps) {}
    bool BeginScene(const ovra::core::ref_ptr<ovra::ITarget>& target) override
    {
        _steps.push_back(target ? "BeginScene(target)" : "BeginScene");
        return true;
    }
    void Clear(uint32_t color, int flags) override
    {
        _steps.push_back("Clear(" + std::to_string(color) + "," + std::to_string(flags) + ")");
    }
    void EndScene() override { _steps.push_back("EndScene"); }

private:
    step_log& _steps;
};

class recording_input : public ovra::IInputInternal {
public:
    explicit recording_input(step_log& steps) : _steps(steps) {}
    void Suspend() override { _steps.push_back("Suspend"); }
    void Update() override { _steps.push_back("Input.Update"); }
    void EndFrame() override { _steps.push_back("Input.EndFrame"); }

private:
    step_log& _steps;
};

// The per-frame steps of the 3D device, the media system and the cursor.
class recording_systems : public ovra::IGraphics3d,
                          public ovra::IMediaInternal,
                          public ovra::ICursorInternal {
public:
    explicit recording_systems(step_log& steps) : _steps(steps) {}
    irr::IrrlichtDevice* GetDevice() const override { return nullptr; }
    void Run() override { _steps.push_back("Graphics3d.Run"); }
    void Update() override { _steps.push_back("Media.Update"); }
    bool Update(float) override
    {
        _steps.push_back("Cursor.Update");
        return true;
    }
    void Render() override { _steps.push_back("Cursor.Render"); }
    void ApplySystemCursor() override {}

private:
    step_log& _steps;
};

// The real window, active unless the test says otherwise: the tests share one display, where
// another test's window may take the focus and pause the loop.
class always_active_window : public ovra::IWindow {
public:
    explicit always_active_window(ovra::IWindow& window) : _window(window) {}
    ovra::WindowHandle GetHandle() const override { return _window.GetHandle(); }
    const std::string& GetAppName() const override { return _window.GetAppName(); }
    bool IsActive() const override { return active; }
    bool active = true;
    bool IsWindowed() const override { return _window.IsWindowed(); }
    void SetWindowed(bool windowed) override { _window.SetWindowed(windowed); }
    int GetWidth(int which) const override { return _window.GetWidth(which); }
    int GetHeight(int which) const override { return _window.GetHeight(which); }

private:
    ovra::IWindow& _window;
};

// A real window, a recording device and input in their cells, and the loop under test.
class LoopFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    void MakeLoop(const ovra::LoopDesc& desc);
    // The loop under test on a simulated clock, which the test reads and moves on.
    SimulatedLoopTiming& MakeSimulatedLoop(const ovra::LoopDesc& desc);
    ovra::ILoop& loop() { return *_loop_provider->GetLoop()._ptr; }
    // Pushes the window's close event, as the system menu would.
    void CloseWindow();
    // As if another window had the focus now.
    void Deactivate() { _active_window->active = false; }
    // Pushes the event of the window uncovered, as the display sends it.
    void ExposeWindow();
    // The window's expose events queued so far, the display's and the test's: each may bring
    // one picture, and one queued while another waits takes its place.
    int ExposesQueued() const { return _exposes_queued; }

    step_log steps;
    recording_device device{steps};
    recording_input input{steps};
    recording_systems systems{steps};
    scripted_app app{steps};

private:
    static int SDLCALL CountExpose(void* fixture, SDL_Event* event);

    ovra::core::singleton_ref<ovra::kernel_impl::IWindowManager> _window_manager;
    ovra::core::singleton_ref<ovra::engine_impl::ILoopProvider> _loop_provider;
    std::unique_ptr<always_active_window> _active_window;
    std::unique_ptr<scoped_cell<ovra::IWindow>> _window_cell;
    std::unique_ptr<scoped_cell<ovra::IGraphics>> _graphics_cell;
    std::unique_ptr<scoped_cell<ovra::IInputInternal>> _input_cell;
    std::unique_ptr<scoped_cell<ovra::IGraphics3d>> _graphics3d_cell;
    std::unique_ptr<scoped_cell<ovra::IMediaInternal>> _media_cell;
    std::unique_ptr<scoped_cell<ovra::ICursorInternal>> _cursor_cell;
    Uint32 _window_id = 0;
    // Counted as they are queued, on whichever thread pumps the display.
    std::atomic<int> _exposes_queued{0};
};

#pragma once

// The window, its events and its input, on SDL2 (the class keeps the name the engine gives it).

#include "kernel/callback_list.h"
#include "kernel/window/impl/window_manager.h"

#include <SDL2/SDL_events.h>

#include <array>
#include <string>

namespace ovra::kernel_impl {

// The one top-level window: an SDL window with an OpenGL surface. Its event procedure turns
// SDL events into window callbacks and key and mouse listener events.
class CWinWindow final : public IWindow,
                         public IWindowInternal,
                         public core::managed_singleton<CWinWindow, IWindowManager> {
public:
    explicit CWinWindow(const SWindowCreateDesc& desc);
    ~CWinWindow() override;

    // IWindow
    WindowHandle GetHandle() const override { return _window; }
    const std::string& GetAppName() const override { return _app_name; }
    bool IsActive() const override { return _active; }
    bool IsWindowed() const override { return _windowed; }
    void SetWindowed(bool windowed) override;
    int GetWidth(int which) const override;
    int GetHeight(int which) const override;

    // IWindowInternal
    void AddKeyboardListener(WindowKeyListener listener) override;
    void AddMouseListener(WindowMouseListener listener) override;
    void SetCallback(int kind, WindowCallback callback) override;
    void RemoveKeyboardListener(WindowKeyListener listener) override;
    void RemoveMouseListener(WindowMouseListener listener) override;
    void OffCallback(int kind, WindowCallback callback) override;

    // IWindowManager
    core::singleton_ref<IWindow> GetWindow() override { return interface_ref<IWindow>(this); }
    core::singleton_ref<IWindowInternal> GetWindowInternal() override
    {
        return interface_ref<IWindowInternal>(this);
    }

    // The window procedure. SDL hands it every event as the event is queued.
    void HandleEvent(const SDL_Event& event);

private:
    static constexpr int callback_kinds = 6;

    void LogSystem() const;
    void CreateSystemWindow();
    // Whether the window now covers the full-screen size; nothing is raised.
    bool ShowFullScreen();
    void ShowWindowed();
    void HandleWindowEvent(const SDL_WindowEvent& event);
    void HandleKey(const SDL_KeyboardEvent& event);
    void HandleText(const SDL_TextInputEvent& event);
    void HandleMouse(const SDL_Event& event);
    void SetActive(bool active);
    void ActivateByPlayer();
    void Close();
    bool Raise(int kind) const { return _callbacks[kind].dispatch(); }

    SDL_Window* _window = nullptr;
    bool _video_started = false;
    std::string _app_name;
    int _icon_id = 0;
    int _windowed_width = 800;
    int _windowed_height = 600;
    int _fullscreen_width = 800;
    int _fullscreen_height = 600;
    int _width = 800;
    int _height = 600;
    bool _windowed = true;
    bool _active = false;
    std::array<callback_list<WindowCallback>, callback_kinds> _callbacks;
    callback_list<WindowKeyListener> _key_listeners;
    callback_list<WindowMouseListener> _mouse_listeners;
};

} // namespace ovra::kernel_impl

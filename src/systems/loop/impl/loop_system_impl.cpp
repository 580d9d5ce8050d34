#include "loop_system_impl.h"

#include "loop_hooks.h"

#include "core/accessors.h"
#include "core/float_utils.h"
#include "core/report.h"
#include "engine/cursor.h"
#include "engine/media.h"
#include "kernel/graphics.h"
#include "kernel/graphics3d.h"
#include "kernel/input.h"
#include "kernel/window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <utility>

namespace ovra::engine_impl {
namespace {

// A frame step above this many seconds is a stall (a moved window, a message box) and counts
// as one nominal step.
constexpr float max_frame_step = 0.2f;
constexpr float default_frame_step = 0.01f;

// Keys and the mouse: what a player waits to see taken.
bool IsInput(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL: return true;
    default: return false;
    }
}

// Out of sight the application still runs (its clocks and sounds go on), but a few frames a
// second serve it as well as the full rate.
bool WindowOutOfSight()
{
    if (!kernel::window.IsValid() || !kernel::window->GetHandle())
        return false;
    return (SDL_GetWindowFlags(kernel::window->GetHandle()) &
            (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) != 0;
}

} // namespace

core::singleton_ref<ILoopProvider> CreateLoopSystem(const LoopDesc& desc)
{
    return CreateLoopSystem(desc, MakeSystemLoopTiming());
}

core::singleton_ref<ILoopProvider> CreateLoopSystem(const LoopDesc& desc,
                                                    std::unique_ptr<ILoopTiming> timing)
{
    return core::make_singleton<CLoopSystem, ILoopProvider>(desc, std::move(timing));
}

CLoopSystem::CLoopSystem(const LoopDesc& desc, std::unique_ptr<ILoopTiming> timing)
    : _timing(std::move(timing)),
      _clear(desc._clear),
      _fps(desc._fps > 0.0f ? desc._fps : 0.0f),
      _no_minimum(desc._fps < 0.0f),
      _period(_fps > 0.0f ? 1000.0f / _fps : 0.0f),
      _debug_style(desc._debug_style)
{
    _counter.Resize(_fps > 0.0f ? static_cast<uint32_t>(core::saturate_to_int(2.0f * _fps)) : 1000u);
    ShowDebugInfo(desc._show_debug_info);
}

CLoopSystem::~CLoopSystem() = default;

void CLoopSystem::ShowDebugInfo(bool show)
{
    if (!show)
        _overlay.reset();
    else if (!_overlay)
        _overlay = std::make_unique<debug_overlay>(_debug_style, _fps);
}

void CLoopSystem::SetFps(float fps)
{
    _fps = fps;
    _period = fps > 0.0f ? static_cast<float>(core::saturate_to_int(1000.0f / fps + 0.5f)) : 0.0f;
}

float CLoopSystem::GetFrameInterval() const
{
    return static_cast<float>(_counter.Newest() - _counter.Previous()) / 1000.0f;
}

int CLoopSystem::Run(std::shared_ptr<IRunnable> app)
{
    return Run(app.get());
}

int CLoopSystem::Run(IRunnable* app)
{
    if (!app)
        return 1;
    _app = app;
    _closing = false;
    InstallLoopHooks(app);
    int result = keep_running;
    try {
        _app->Start();
        while (result == keep_running)
            result = Pass();
    } catch (const core::crush_exception&) {
        // The report has already logged it and shown its message box.
        result = 3;
    }
    _app = nullptr;
    RemoveLoopHooks();
    return result;
}

int CLoopSystem::Pass()
{
    SDL_Event event;
    if (SDL_PollEvent(&event)) {
        // The window's event watch has already handled every other event.
        if (event.type != SDL_QUIT) {
            if (IsInput(event))
                _rest.Wake();
            if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED)
                _exposed = true;
            return keep_running;
        }
        _app->Stop();
        return _closing ? 1 : 2;
    }
    const bool active = !kernel::window.IsValid() || kernel::window->IsActive();
    if (!active || _closing) {
        // An inactive window still shows its picture where it is uncovered, or it would stay
        // black until clicked; the application itself rests.
        if (std::exchange(_exposed, false) && !_closing && GetFrameNumber() > 0)
            DrawPicture();
        _timing->Sleep(1);
        return keep_running;
    }
    _exposed = false;
    if (IsFrameDue())
        Frame();
    return keep_running;
}

bool CLoopSystem::IsResting()
{
    return _rest.IsResting(WindowOutOfSight(), _timing->Now());
}

bool CLoopSystem::IsFrameDue()
{
    if (IsResting())
        return IsRestingFrameDue();
    if (_no_minimum)
        return true;
    uint32_t elapsed = 0;
    while ((elapsed = _counter.SinceNewest(_timing->Now())) < 1) {
    }
    if (static_cast<float>(elapsed) >= _period)
        return true;
    // The wait is slept away a millisecond at a time, to its end: a sleep of 1 ms oversleeps
    // by a small part of a millisecond, and spinning the last milliseconds instead would keep a
    // core busy for a third of every frame at 60 a second.
    _timing->Sleep(1);
    return false;
}

// At rest the loop sleeps between frames, waking only often enough to take input at once.
bool CLoopSystem::IsRestingFrameDue()
{
    const uint32_t elapsed = _counter.SinceNewest(_timing->Now());
    if (elapsed >= rest_rule::resting_period_ms)
        return true;
    _timing->Sleep(std::min(rest_rule::resting_period_ms - elapsed, rest_rule::input_poll_ms));
    return false;
}

void CLoopSystem::RequestClose()
{
    _closing = true;
    SDL_Event close{};
    if (kernel::window.IsValid() && kernel::window->GetHandle()) {
        close.type = SDL_WINDOWEVENT;
        close.window.event = SDL_WINDOWEVENT_CLOSE;
        close.window.windowID = SDL_GetWindowID(kernel::window->GetHandle());
    } else {
        close.type = SDL_QUIT;
    }
    SDL_PushEvent(&close);
}

void CLoopSystem::Frame()
{
    _counter.Stamp(_timing->Now());
    float dt = static_cast<float>(_counter.Newest() - _counter.Previous()) / 1000.0f;
    if (dt > max_frame_step)
        dt = _period > 0.0f ? _period / 1000.0f : default_frame_step;
    _dt = dt;
    _clock.Advance(dt);

    if (kernel::input_internal.IsValid())
        kernel::input_internal->Update();
    _app->ProcessInput(dt);
    if (kernel::graphics3d.IsValid())
        kernel::graphics3d->Run();
    if (!_app->Update(dt)) {
        RequestClose();
        return;
    }
    if (engine::media_internal.IsValid())
        engine::media_internal->Update();
    if (engine::cursor_internal.IsValid())
        engine::cursor_internal->Update(dt);
    // A frame counts as presented when its scene on the back buffer could begin.
    if (DrawPicture())
        _presented.OnPresented(_timing->Now());
    if (kernel::input_internal.IsValid())
        kernel::input_internal->EndFrame();
}

bool CLoopSystem::DrawPicture()
{
    bool began = false;
    if (kernel::graphics.IsValid()) {
        began = kernel::graphics->BeginScene({});
        if (_clear)
            kernel::graphics->Clear(0, 3);
    }
    _app->Render();
    // The overlay and the cursor change with the rate and the mouse, not with the picture.
    if (kernel::graphics_internal.IsValid())
        _rest.OnDrawn(kernel::graphics_internal->GetDrawnDigest(), _timing->Now());
    if (_overlay)
        _overlay->Render(_presented.Get(_timing->Now()));
    if (engine::cursor_internal.IsValid())
        engine::cursor_internal->Render();
    if (kernel::graphics.IsValid())
        kernel::graphics->EndScene();
    return began;
}

} // namespace ovra::engine_impl

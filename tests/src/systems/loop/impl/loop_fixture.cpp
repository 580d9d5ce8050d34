/*
 * Gives each loop test a real SDL window wrapped so it reads as active, puts the recording device,
 * input and systems in their cells, and builds the loop under test last. From SetUp until TearDown
 * an event watch counts this window's expose events. CloseWindow and ExposeWindow push events that
 * the loop reads on a later pass.
 */
#include "loop_fixture.h"

#include "kernel/window/impl/window_manager.h"
#include "systems/loop/impl/loop_system_impl.h"

#include <SDL2/SDL.h>

void LoopFixture::SetUp()
{
    ovra::kernel_impl::SWindowCreateDesc window_desc;
    window_desc._title = "Loop test";
    _window_manager = ovra::kernel_impl::CreateWindowManager(window_desc);
    ASSERT_TRUE(_window_manager.IsValid());
    _active_window = std::make_unique<always_active_window>(*_window_manager->GetWindow()._ptr);
    _window_cell = std::make_unique<scoped_cell<ovra::IWindow>>(_active_window.get());
    ovra::core::accessor<ovra::IWindowInternal>::Fill(_window_manager->GetWindowInternal());
    _window_id = SDL_GetWindowID(_active_window->GetHandle());
    // The watch runs as each event is queued, so ExposesQueued counts the display's exposes as
    // well as the test's.
    SDL_AddEventWatch(&LoopFixture::CountExpose, this);
    _graphics_cell = std::make_unique<scoped_cell<ovra::IGraphics>>(&device);
    _input_cell = std::make_unique<scoped_cell<ovra::IInputInternal>>(&input);
    _graphics3d_cell = std::make_unique<scoped_cell<ovra::IGraphics3d>>(&systems);
    _media_cell = std::make_unique<scoped_cell<ovra::IMediaInternal>>(&systems);
    _cursor_cell = std::make_unique<scoped_cell<ovra::ICursorInternal>>(&systems);
    MakeLoop(ovra::LoopDesc{});
}

void LoopFixture::TearDown()
{
    // Removed first, so no event queued during teardown reaches a fixture that is being torn down.
    SDL_DelEventWatch(&LoopFixture::CountExpose, this);
    if (_loop_provider.IsValid())
        _loop_provider->Destroy();
    _cursor_cell.reset();
    _media_cell.reset();
    _graphics3d_cell.reset();
    _input_cell.reset();
    _graphics_cell.reset();
    _window_cell.reset();
    ovra::core::accessor<ovra::IWindowInternal>::Clear();
    if (_window_manager.IsValid())
        _window_manager->Destroy();
    // Drops events still queued, such as an unread close, so they cannot reach the next test's
    // loop.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

void LoopFixture::MakeLoop(const ovra::LoopDesc& desc)
{
    // Any earlier loop is destroyed before the new one is created, so only one provider is held at
    // a time.
    if (_loop_provider.IsValid())
        _loop_provider->Destroy();
    _loop_provider = ovra::engine_impl::CreateLoopSystem(desc);
}

SimulatedLoopTiming& LoopFixture::MakeSimulatedLoop(const ovra::LoopDesc& desc)
{
    if (_loop_provider.IsValid())
        _loop_provider->Destroy();
    auto timing = std::make_unique<SimulatedLoopTiming>();
    // The reference is taken before the timing moves into the loop, which then owns it. It stays
    // valid until the next MakeLoop, MakeSimulatedLoop or TearDown destroys that loop.
    SimulatedLoopTiming& kept = *timing;
    _loop_provider = ovra::engine_impl::CreateLoopSystem(desc, std::move(timing));
    return kept;
}

int SDLCALL LoopFixture::CountExpose(void* fixture, SDL_Event* event)
{
    auto& self = *static_cast<LoopFixture*>(fixture);
    if (event->type == SDL_WINDOWEVENT && event->window.event == SDL_WINDOWEVENT_EXPOSED &&
        event->window.windowID == self._window_id)
        ++self._exposes_queued;
    return 1;
}

void LoopFixture::CloseWindow()
{
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    // The ID comes from the window in the IWindow cell, whose handle is the real window's.
    close.window.windowID = SDL_GetWindowID(ovra::kernel::window->GetHandle());
    SDL_PushEvent(&close);
}

void LoopFixture::ExposeWindow()
{
    SDL_Event exposed{};
    exposed.type = SDL_WINDOWEVENT;
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    exposed.window.windowID = SDL_GetWindowID(ovra::kernel::window->GetHandle());
    SDL_PushEvent(&exposed);
}

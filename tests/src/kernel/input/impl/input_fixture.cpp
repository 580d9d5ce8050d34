/*
 * Sets up and tears down the input tests. SetUp starts SDL's event subsystem, publishes the fake
 * OS mouse, creates a window and publishes its interfaces. TearDown destroys the input and then
 * undoes these steps in reverse order. The Push helpers each fill one zeroed SDL event and pass it
 * on; a test then calls Frame for the input to take the events in.
 */
#include "input_fixture.h"

#include "core/accessors.h"

#include <cstring>

namespace input_test {

namespace {

void Push(SDL_Event event)
{
    // A failed ASSERT here leaves only Push, not the calling test.
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    // The input sees events as they are queued; the queue itself is not needed.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

} // namespace

void InputFixture::SetUp()
{
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    ovra::core::accessor<ovra::IOsMouse>::Fill({&_os_mouse, &_os_mouse_alive});
    ovra::kernel_impl::SWindowCreateDesc desc;
    desc._title = "Input test";
    _window = ovra::kernel_impl::CreateWindowManager(desc);
    ASSERT_TRUE(_window.IsValid());
    ovra::core::accessor<ovra::IWindow>::Fill(_window->GetWindow());
    ovra::core::accessor<ovra::IWindowInternal>::Fill(_window->GetWindowInternal());
}

void InputFixture::TearDown()
{
    // The input is destroyed before the window accessors are cleared and the window destroyed. The
    // fake mouse and the event subsystem go last.
    DestroyInput();
    ovra::core::accessor<ovra::IWindow>::Clear();
    ovra::core::accessor<ovra::IWindowInternal>::Clear();
    if (_window.IsValid())
        _window->Destroy();
    ovra::core::accessor<ovra::IOsMouse>::Clear();
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

void InputFixture::DestroyInput()
{
    if (_manager.IsValid())
        _manager->Destroy();
}

void InputFixture::Create(const ovra::InputDesc& desc)
{
    // Any earlier input is destroyed first, so a test may call Create repeatedly, as the
    // button-order cases do.
    DestroyInput();
    _manager = ovra::kernel_impl::CreateInput(desc);
    ASSERT_TRUE(_manager.IsValid());
}

void InputFixture::PushKey(SDL_Scancode scancode, bool down, uint16_t mod)
{
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = scancode;
    event.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
    event.key.keysym.mod = mod;
    Push(event);
}

void InputFixture::PushButton(uint8_t button, bool down)
{
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = button;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    Push(event);
}

void InputFixture::PushWheel(float steps)
{
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    // y carries the truncated whole steps, so 0.5 gives 0 there, while preciseY keeps the
    // fraction.
    event.wheel.y = static_cast<int32_t>(steps);
    event.wheel.preciseY = steps;
    event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    Push(event);
}

void InputFixture::PushText(const std::string& text)
{
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    // At most the buffer size less one byte is copied and the zeroed event leaves the last byte 0,
    // so longer text is cut and the string stays terminated.
    std::strncpy(event.text.text, text.c_str(), sizeof(event.text.text) - 1);
    Push(event);
}

} // namespace input_test

/*
 * Drives the fake mouse and keyboard: the constructor puts them in the engine's input cells,
 * GetChar hands out queued characters, and NextFrame rolls each frame's state over.
 */
#include "fake_input.h"

#include "core/accessors.h"

namespace ovra::test {

int FakeKeyboard::GetChar()
{
    if (chars.empty())
        return 0;
    const int c = chars.front();
    chars.pop_front();
    return c;
}

FakeInput::FakeInput()
{
    core::accessor<IMouse>::Fill({&mouse, &_alive});
    core::accessor<IKeyboard>::Fill({&keyboard, &_alive});
}

FakeInput::~FakeInput()
{
    core::accessor<IMouse>::Clear();
    core::accessor<IKeyboard>::Clear();
}

void FakeInput::NextFrame()
{
    mouse.buttons.NextFrame();
    keyboard.keys.NextFrame();
    mouse.prev_x = mouse.x, mouse.prev_y = mouse.y;
    mouse.wheel = 0;
    // Characters not taken this frame are dropped.
    keyboard.chars.clear();
}

} // namespace ovra::test

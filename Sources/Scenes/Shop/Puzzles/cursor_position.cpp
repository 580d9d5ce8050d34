/*
 * Reads the kernel mouse position when a mouse is present, else returns (0, 0).
 */
#include "Scenes/Shop/Puzzles/cursor_position.h"

#include "core/accessors.h"
#include "kernel/input.h"

ovra::core::ipoint CursorPosition()
{
    int x = 0, y = 0;
    if (ovra::kernel::mouse.IsValid())
        ovra::kernel::mouse->GetPosition(x, y);
    return {x, y};
}

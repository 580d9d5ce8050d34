#pragma once

#include <SDL2/SDL_scancode.h>

namespace ovra::kernel_impl {

// The keyboard's set-1 scan code of a key (extended keys with 0x80 added), the numbering the
// engine's key tables use; 0 for keys it has no number for.
int ToKeyScanCode(SDL_Scancode scancode);

} // namespace ovra::kernel_impl

#pragma once

#include <SDL2/SDL_scancode.h>

namespace ovra::kernel_impl {

// The key number of IKeyboard for an SDL key: the keyboard's set-1 scan code, extended keys
// with 128 added (156 keypad Enter, 157 right Ctrl, 184 right Alt, 199..211 the navigation
// block, 219/220 the Windows keys). 0 for keys without a number.
int ToKeyNumber(SDL_Scancode scancode);

// The character a key press types besides text input: 8 Backspace, 9 Tab, 13 Enter (either),
// 27 Escape; 0 for every other key.
int ToControlChar(SDL_Scancode scancode);

} // namespace ovra::kernel_impl

#pragma once

namespace ovra::kernel_impl {

// Key numbers (scan codes) that the keyboard's pairs and typed characters depend on.
enum EKeyNumber : int {
    KEY_NUMBER_ESCAPE = 1,
    KEY_NUMBER_BACKSPACE = 14,
    KEY_NUMBER_TAB = 15,
    KEY_NUMBER_ENTER = 28,
    KEY_NUMBER_LEFT_ALT = 56,
    KEY_NUMBER_PAD_ENTER = 156,
    KEY_NUMBER_RIGHT_ALT = 184,
};

// The character a key press types besides text input: 8 Backspace, 9 Tab, 13 Enter (either),
// 27 Escape; 0 for every other key.
constexpr int ToControlChar(int key_number)
{
    switch (key_number) {
    case KEY_NUMBER_BACKSPACE:
        return 8;
    case KEY_NUMBER_TAB:
        return 9;
    case KEY_NUMBER_ENTER:
    case KEY_NUMBER_PAD_ENTER:
        return 13;
    case KEY_NUMBER_ESCAPE:
        return 27;
    default:
        return 0;
    }
}

} // namespace ovra::kernel_impl

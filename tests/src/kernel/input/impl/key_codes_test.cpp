/*
 * Checks the mapping from SDL scancodes to key numbers and from key numbers to control characters
 * against fixed tables. It also sweeps every SDL scancode to prove that no two keys share a
 * nonzero number.
 */
#include "kernel/input/impl/key_codes.h"
#include "kernel/window/impl/scan_codes.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using ovra::kernel_impl::ToControlChar;
using ovra::kernel_impl::ToKeyScanCode;

// The keyboard takes its key numbers from the window's key events.
TEST(KeyNumbers, FollowTheScanCodeTable)
{
    // Each pair is an SDL scancode and its expected key number; keys with no number, such as F24
    // and the unknown scancode, must map to 0.
    const std::pair<SDL_Scancode, int> cases[] = {
        {SDL_SCANCODE_ESCAPE, 1},     {SDL_SCANCODE_BACKSPACE, 14}, {SDL_SCANCODE_RETURN, 28},
        {SDL_SCANCODE_LCTRL, 29},     {SDL_SCANCODE_A, 30},         {SDL_SCANCODE_LSHIFT, 42},
        {SDL_SCANCODE_RSHIFT, 54},    {SDL_SCANCODE_LALT, 56},      {SDL_SCANCODE_SPACE, 57},
        {SDL_SCANCODE_F1, 59},        {SDL_SCANCODE_KP_0, 82},      {SDL_SCANCODE_F12, 88},
        {SDL_SCANCODE_KP_ENTER, 156}, {SDL_SCANCODE_RCTRL, 157},    {SDL_SCANCODE_KP_DIVIDE, 181},
        {SDL_SCANCODE_RALT, 184},     {SDL_SCANCODE_HOME, 199},     {SDL_SCANCODE_UP, 200},
        {SDL_SCANCODE_PAGEUP, 201},   {SDL_SCANCODE_LEFT, 203},     {SDL_SCANCODE_RIGHT, 205},
        {SDL_SCANCODE_END, 207},      {SDL_SCANCODE_DOWN, 208},     {SDL_SCANCODE_PAGEDOWN, 209},
        {SDL_SCANCODE_INSERT, 210},   {SDL_SCANCODE_DELETE, 211},   {SDL_SCANCODE_LGUI, 219},
        {SDL_SCANCODE_RGUI, 220},     {SDL_SCANCODE_F24, 0},        {SDL_SCANCODE_UNKNOWN, 0},
    };
    for (const auto& [scancode, number] : cases)
        EXPECT_EQ(ToKeyScanCode(scancode), number) << "SDL scancode " << scancode;
}

TEST(KeyNumbers, NoTwoKeysShareANumber)
{
    // Backslash and the non-US hash key are the same key on different layouts.
    std::map<int, int> owner;
    for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode) {
        const int number = ToKeyScanCode(static_cast<SDL_Scancode>(scancode));
        // Zero means unmapped and may repeat; the non-US hash key is skipped because it shares
        // backslash's number on purpose.
        if (number == 0 || scancode == SDL_SCANCODE_NONUSHASH)
            continue;
        // emplace leaves an existing entry in place, so on a collision the iterator names the
        // scancode that claimed the number first.
        const auto [it, fresh] = owner.emplace(number, scancode);
        EXPECT_TRUE(fresh) << "number " << number << " for " << it->second << " and " << scancode;
    }
}

TEST(ControlChars, ComeFromTheirKeysOnly)
{
    // Backspace 14 gives 8, tab 15 gives 9, both enter keys 28 and 156 give 13, escape 1 gives 27;
    // everything else, including 0 and -1, gives 0.
    const std::pair<int, int> cases[] = {
        {14, 8}, {15, 9}, {28, 13}, {156, 13}, {1, 27}, {30, 0}, {211, 0}, {57, 0}, {0, 0}, {-1, 0},
    };
    for (const auto& [key, control] : cases)
        EXPECT_EQ(ToControlChar(key), control) << "key " << key;
}

} // namespace

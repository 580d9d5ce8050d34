/*
 * Drives the input through SDL events and the fake OS mouse to check its per-frame state. Keys and
 * buttons read pressed in the frame that first sees them, down while held, and released in the
 * frame after the up event. Typed characters are readable only during the next frame, and
 * suspension hides edges. Button order, wheel steps, speed and cursor position follow the system
 * mouse and the InputDesc. Each test calls Create before pushing events and Frame to have them
 * taken in.
 */
#include "input_fixture.h"

#include "kernel/input.h"

#include <vector>

namespace {

using namespace ovra;
using input_test::InputFixture;

// Drains the character queue until HasChar is false, keeping the order.
std::vector<int> ReadChars(IKeyboard& keyboard)
{
    std::vector<int> chars;
    while (keyboard.HasChar())
        chars.push_back(keyboard.GetChar());
    return chars;
}

TEST_F(InputFixture, KeyPressHoldAndReleaseLandInTheirFrames)
{
    Create();
    PushKey(SDL_SCANCODE_A, true);
    Frame();
    // The keyboard reports keys by its own codes: SDL's A arrives as 30.
    EXPECT_TRUE(keyboard().IsPressed(30));
    EXPECT_TRUE(keyboard().IsDown(30));
    EXPECT_TRUE(input().IsAnyPressed());
    // In the second frame the key is down but no longer pressed, so no key counts as newly
    // pressed.
    Frame();
    EXPECT_FALSE(keyboard().IsPressed(30));
    EXPECT_TRUE(keyboard().IsDown(30));
    EXPECT_FALSE(input().IsAnyPressed());
    EXPECT_TRUE(input().IsAnyDown());
    PushKey(SDL_SCANCODE_A, false);
    Frame();
    EXPECT_TRUE(keyboard().IsReleased(30));
    EXPECT_FALSE(keyboard().IsDown(30));
    Frame();
    EXPECT_FALSE(keyboard().IsReleased(30));
    EXPECT_FALSE(input().IsAnyDown());
}

// A key let go before the frame that would have seen it held (a slow frame) is still pressed in
// that frame and released in the next.
TEST_F(InputFixture, KeyTappedWithinOneFrameIsPressedThenReleased)
{
    Create();
    PushKey(SDL_SCANCODE_ESCAPE, true);
    PushKey(SDL_SCANCODE_ESCAPE, false);
    Frame();
    EXPECT_TRUE(keyboard().IsPressed(1));
    Frame();
    EXPECT_TRUE(keyboard().IsReleased(1));
    EXPECT_FALSE(keyboard().IsDown(1));
    Frame();
    EXPECT_FALSE(keyboard().IsReleased(1));
}

TEST_F(InputFixture, RightCtrlIsItsScanCodeAndTheCtrlPair)
{
    Create();
    PushKey(SDL_SCANCODE_RCTRL, true);
    Frame();
    // Right Ctrl reads as code 157 and as KEY_CTRL, but not as 29.
    EXPECT_TRUE(keyboard().IsPressed(157));
    EXPECT_TRUE(keyboard().IsPressed(KEY_CTRL));
    EXPECT_FALSE(keyboard().IsDown(29));
    PushKey(SDL_SCANCODE_RCTRL, false);
    Frame();
    EXPECT_TRUE(keyboard().IsReleased(KEY_CTRL));
}

TEST_F(InputFixture, TypedCharactersAreReadInOrderDuringTheNextFrameOnly)
{
    Create();
    PushText("h");
    PushKey(SDL_SCANCODE_BACKSPACE, true);
    PushKey(SDL_SCANCODE_BACKSPACE, false);
    PushText("\xc3\xa9\xf0\x9f\x98\x80"); // e acute, then a face beyond the basic plane
    PushKey(SDL_SCANCODE_TAB, true);
    PushKey(SDL_SCANCODE_KP_ENTER, true);
    PushKey(SDL_SCANCODE_ESCAPE, true);
    PushKey(SDL_SCANCODE_RALT, true); // with Alt held, Enter is a system key and types nothing
    PushKey(SDL_SCANCODE_RETURN, true);
    PushKey(SDL_SCANCODE_RALT, false);
    EXPECT_FALSE(keyboard().HasChar()); // not before the poll
    Frame();
    // Characters come as UTF-16 units: 0xe9, then the face as the pair 0xd83d 0xde00. Backspace,
    // Tab, keypad Enter and Escape add 8, 9, 13 and 27, and Enter with Alt held adds nothing.
    EXPECT_EQ(ReadChars(keyboard()), (std::vector<int>{'h', 8, 0xe9, 0xd83d, 0xde00, 9, 13, 27}));
    // An empty queue reads as 0.
    EXPECT_EQ(keyboard().GetChar(), 0);

    PushText("ab");
    Frame();
    EXPECT_EQ(keyboard().GetChar(), 'a');
    Frame(); // 'b' was not read in its frame
    EXPECT_FALSE(keyboard().HasChar());
}

TEST_F(InputFixture, KeysGiveNoEdgeWhileSuspended)
{
    Create();
    PushKey(SDL_SCANCODE_SPACE, true);
    Frame();
    // While suspended, the release of Space and the press of A give no edge: Space still reads
    // down and nothing reads pressed.
    internal().Suspend();
    PushKey(SDL_SCANCODE_SPACE, false);
    PushKey(SDL_SCANCODE_A, true);
    Frame();
    EXPECT_FALSE(keyboard().IsReleased(57));
    EXPECT_TRUE(keyboard().IsDown(57));
    EXPECT_FALSE(keyboard().IsPressed(30));
    EXPECT_FALSE(keyboard().IsAnyPressed());
}

TEST_F(InputFixture, ButtonClickedWithinOneFrameIsPressedThenReleased)
{
    Create();
    PushButton(SDL_BUTTON_LEFT, true);
    PushButton(SDL_BUTTON_LEFT, false);
    Frame();
    EXPECT_TRUE(mouse().IsPressed(MOUSE_LEFT));
    Frame();
    EXPECT_TRUE(mouse().IsReleased(MOUSE_LEFT));
    EXPECT_FALSE(mouse().IsDown(MOUSE_LEFT));
}

TEST_F(InputFixture, MouseButtonsInTheirFrames)
{
    Create();
    struct Case {
        uint8_t sdl_button;
        int button;
    };
    for (const Case& c : {Case{SDL_BUTTON_LEFT, MOUSE_LEFT}, Case{SDL_BUTTON_RIGHT, MOUSE_RIGHT},
                          Case{SDL_BUTTON_MIDDLE, MOUSE_MIDDLE}}) {
        PushButton(c.sdl_button, true);
        Frame();
        EXPECT_TRUE(mouse().IsPressed(c.button)) << c.button;
        EXPECT_TRUE(mouse().IsAnyPressed()) << c.button;
        Frame();
        EXPECT_TRUE(mouse().IsDown(c.button)) << c.button;
        EXPECT_FALSE(mouse().IsPressed(c.button)) << c.button;
        PushButton(c.sdl_button, false);
        Frame();
        EXPECT_TRUE(mouse().IsReleased(c.button)) << c.button;
        EXPECT_TRUE(mouse().IsAnyReleased()) << c.button;
        EXPECT_FALSE(mouse().IsAnyDown()) << c.button;
    }
    // The fourth button has a byte but no number; other numbers are false.
    PushButton(SDL_BUTTON_X1, true);
    Frame();
    EXPECT_FALSE(mouse().IsAnyPressed());
    // Codes outside the three buttons, such as 3 or −1, read false.
    EXPECT_FALSE(mouse().IsDown(3));
    EXPECT_FALSE(mouse().IsDown(-1));
}

TEST_F(InputFixture, SwappingButtonsWhileHeldGivesNoEdge)
{
    Create();
    PushButton(SDL_BUTTON_LEFT, true);
    Frame();
    Frame();
    // Swapping while the left button is held moves the held state to MOUSE_RIGHT with no pressed
    // or released edge, now or in the next frame.
    mouse().SetSwapButtons(true);
    EXPECT_TRUE(mouse().IsDown(MOUSE_RIGHT));
    EXPECT_FALSE(mouse().IsPressed(MOUSE_RIGHT));
    EXPECT_FALSE(mouse().IsReleased(MOUSE_LEFT));
    Frame();
    EXPECT_TRUE(mouse().IsDown(MOUSE_RIGHT));
    EXPECT_FALSE(mouse().IsAnyPressed());
    EXPECT_FALSE(mouse().IsAnyReleased());
}

TEST_F(InputFixture, ButtonOrderIsRelativeToTheSystemOrder)
{
    // The events already follow the system's order: only a different engine order exchanges.
    struct Case {
        bool system_swapped;
        int setting;
        int button_seen;
    };
    // The second InputDesc field is the button setting. Setting 0 never exchanges, 1 exchanges
    // only when the system is swapped, and 2 only when it is not.
    const Case cases[] = {{false, 0, MOUSE_LEFT}, {false, 1, MOUSE_LEFT}, {false, 2, MOUSE_RIGHT},
                          {true, 0, MOUSE_LEFT},  {true, 1, MOUSE_RIGHT}, {true, 2, MOUSE_LEFT}};
    for (const Case& c : cases) {
        _os_mouse.swapped = c.system_swapped;
        // Create destroys the input of the previous case, so each case starts afresh. The button
        // is let go before the next case.
        Create({0, c.setting});
        PushButton(SDL_BUTTON_LEFT, true);
        Frame();
        EXPECT_TRUE(mouse().IsPressed(c.button_seen)) << c.system_swapped << " " << c.setting;
        PushButton(SDL_BUTTON_LEFT, false);
    }
}

TEST_F(InputFixture, WheelCountsWholeStepsOfTheFrame)
{
    Create();
    struct Case {
        std::vector<float> events;
        int steps;
    };
    // Within a frame the precise amounts add up and only whole steps count. 100/120 ≈ 0.83 gives
    // 0, while 0.5 + 0.5 gives 1 even though each event's integer y is 0.
    const Case cases[] = {{{-3.0f}, -3}, {{1.0f, 1.0f}, 2}, {{100.0f / 120.0f}, 0}, {{}, 0},
                          {{0.5f, 0.5f}, 1}};
    for (const Case& c : cases) {
        for (float steps : c.events)
            PushWheel(steps);
        Frame();
        EXPECT_EQ(mouse().GetWheel(), c.steps);
    }
}

TEST_F(InputFixture, SpeedIsClampedAndZeroMeansTheSystemSpeed)
{
    // The first InputDesc field is the starting speed.
    Create({12, 0});
    EXPECT_EQ(mouse().GetSpeed(), 12);
    mouse().SetSpeed(25);
    // Speeds are clamped to the range 1 to 20, and 0 takes the system speed, which the fake
    // reports as 7.
    EXPECT_EQ(mouse().GetSpeed(), 20);
    mouse().SetSpeed(-4);
    EXPECT_EQ(mouse().GetSpeed(), 1);
    mouse().SetSpeed(0);
    EXPECT_EQ(mouse().GetSpeed(), 7);
    // Entering the window again reads the system speed anew; the desktop is never changed.
    _os_mouse.speed = 15;
    _os_mouse.inside = false;
    Frame();
    _os_mouse.inside = true;
    Frame();
    mouse().SetSpeed(0);
    EXPECT_EQ(mouse().GetSpeed(), 15);
    EXPECT_TRUE(_os_mouse.speed_sets.empty());
}

TEST_F(InputFixture, CursorPositionDeltaAndInside)
{
    Create();
    // Before any frame the position is already the fake cursor's starting point, 10, 20.
    EXPECT_EQ(mouse().GetX(), 10);
    EXPECT_EQ(mouse().GetY(), 20);
    EXPECT_TRUE(mouse().IsInside());
    _os_mouse.cursor = {15, 12};
    _os_mouse.inside = false;
    Frame();
    int dx = 0, dy = 0;
    mouse().GetDelta(dx, dy);
    // The delta is the move since the last read: 15 − 10 = 5 and 12 − 20 = −8.
    EXPECT_EQ(dx, 5);
    EXPECT_EQ(dy, -8);
    EXPECT_EQ(mouse().GetPosition(), core::point(15.0f, 12.0f));
    EXPECT_FALSE(mouse().IsInside());

    // Setting the position moves the OS cursor once, zeroes the delta and reads back at once.
    mouse().SetPosition(40, 50);
    ASSERT_EQ(_os_mouse.moves.size(), 1u);
    EXPECT_EQ(_os_mouse.moves[0], core::ipoint(40, 50));
    EXPECT_EQ(mouse().GetDeltaX(), 0);
    EXPECT_EQ(mouse().GetDeltaY(), 0);
    int x = 0, y = 0;
    mouse().GetPosition(x, y);
    EXPECT_EQ(x, 40);
    EXPECT_EQ(y, 50);
}

} // namespace

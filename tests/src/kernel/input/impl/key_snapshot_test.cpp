/*
 * Feeds a KeySnapshot one frame of held keys per poll and checks the edge queries for each frame:
 * pressed only in the frame a key goes down, down while it is held, released only in the frame it
 * goes up. Pairs answer for either side, out-of-range numbers answer false, and Hold adds no
 * edges. The last test checks SuspendTimer.
 */
#include "kernel/input/impl/key_snapshot.h"
#include "kernel/input/impl/suspend_timer.h"

#include "kernel/input.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

using namespace ovra;
using namespace ovra::kernel_impl;

// All entries start at zero, and only the listed keys get the held bit.
KeyState Held(std::initializer_list<int> keys)
{
    KeyState state{};
    for (int key : keys)
        state[key] = held_bit;
    return state;
}

// The three answers for one key are compared together, so a failure shows all of them.
struct Edges {
    bool pressed, down, released;
    bool operator==(const Edges&) const = default;
};

Edges Query(const KeySnapshot& keys, int key)
{
    return {keys.IsPressed(key), keys.IsDown(key), keys.IsReleased(key)};
}

std::ostream& operator<<(std::ostream& out, const Edges& e)
{
    return out << "pressed " << e.pressed << " down " << e.down << " released " << e.released;
}

TEST(KeySnapshot, KeyGoesDownIsHeldAndGoesUpInItsFrames)
{
    KeySnapshot keys;
    const KeyState frames[] = {Held({}), Held({30}), Held({30}), Held({}), Held({})};
    // Key 30 goes down in frame 1, is only down in frame 2, is released in frame 3, and shows
    // nothing in frame 4.
    const Edges expected[] = {
        {false, false, false}, {true, true, false}, {false, true, false},
        {false, false, true},  {false, false, false}};
    for (std::size_t frame = 0; frame < std::size(frames); ++frame) {
        keys.polls().Advance(frames[frame]);
        EXPECT_EQ(Query(keys, 30), expected[frame]) << "frame " << frame;
        // Key 30 is the only key that changes, so the any-key queries must match its own answers.
        EXPECT_EQ(keys.IsAnyPressed(), expected[frame].pressed) << "frame " << frame;
        EXPECT_EQ(keys.IsAnyDown(), expected[frame].down) << "frame " << frame;
        EXPECT_EQ(keys.IsAnyReleased(), expected[frame].released) << "frame " << frame;
    }
}

TEST(KeySnapshot, PairsAnswerForEitherKey)
{
    struct Case {
        int pair, left, right;
    };
    for (const Case& c : {Case{KEY_SHIFT, 42, 54}, Case{KEY_ALT, 56, 184}, Case{KEY_CTRL, 29, 157},
                          Case{KEY_WINDOWS, 219, 220}}) {
        for (int key : {c.left, c.right}) {
            KeySnapshot keys;
            keys.polls().Advance(Held({key}));
            EXPECT_EQ(Query(keys, c.pair), (Edges{true, true, false})) << "pair " << c.pair << " key " << key;
            keys.polls().Advance(Held({}));
            EXPECT_EQ(Query(keys, c.pair), (Edges{false, false, true})) << "pair " << c.pair << " key " << key;
        }
    }
    // A single side does not answer for its partner or for another pair.
    KeySnapshot keys;
    keys.polls().Advance(Held({157}));
    EXPECT_TRUE(keys.IsDown(157));
    EXPECT_FALSE(keys.IsDown(29));
    EXPECT_FALSE(keys.IsDown(KEY_SHIFT));
}

TEST(KeySnapshot, NumbersOutsideTheTableAreFalseInEveryQuery)
{
    KeySnapshot keys;
    // Entries 0 and 255 are held, so a number wrapped into the table instead of rejected would
    // answer true.
    keys.polls().Advance(Held({0, 42, 54, 255}));
    for (int key : {-1, 260, 1000, -256}) {
        EXPECT_EQ(Query(keys, key), (Edges{false, false, false})) << key;
        keys.polls().Advance(Held({}));
        EXPECT_EQ(Query(keys, key), (Edges{false, false, false})) << key;
    }
}

TEST(KeySnapshot, HoldShowsNoEdgeAndThePressComesAfter)
{
    KeySnapshot keys;
    keys.polls().Advance(Held({57}));
    // Hold keeps space down without a new press, and A is not seen until the next Advance.
    keys.polls().Hold(); // Space stays held, A goes down meanwhile
    EXPECT_EQ(Query(keys, 57), (Edges{false, true, false}));
    EXPECT_EQ(Query(keys, 30), (Edges{false, false, false}));
    keys.polls().Advance(Held({57, 30}));
    EXPECT_EQ(Query(keys, 30), (Edges{true, true, false}));
    EXPECT_EQ(Query(keys, 57), (Edges{false, true, false}));
}

TEST(SuspendTimer, RunsForItsSpanThenStops)
{
    SuspendTimer timer;
    EXPECT_FALSE(timer.IsRunning(0));
    timer.Start(1000, 100);
    EXPECT_TRUE(timer.IsRunning(1000));
    EXPECT_TRUE(timer.IsRunning(1099));
    EXPECT_FALSE(timer.IsRunning(1100));
    // After the span ends, the timer stays stopped even for an earlier time.
    EXPECT_FALSE(timer.IsRunning(1050)); // stopped, not merely expired
}

} // namespace

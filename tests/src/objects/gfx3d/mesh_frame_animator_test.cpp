/*
 * Checks the mesh frame animator on its own, built the way a 3D object sets it up for a ten-frame
 * mesh. Each case starts an animator, advances it by a number of seconds, and reads the current
 * step, whether it still plays, and how many passes it completed under each play mode. Further
 * tests cover the duration of a pass under mode and speed, and inaction when there are no steps,
 * no loops, or no Start.
 */
#include "core/parsers.h"
#include "objects/mesh_frame_animator.h"

#include <gtest/gtest.h>

namespace {

using ovra::SMeshFrameAnimator;

// A mesh of 10 frames as a 3D object plays it: 160 steps at 480 a second.
SMeshFrameAnimator ten_frames(int mode, unsigned loops = 1, unsigned start_frame = 0)
{
    // 160 steps at 480 a second makes one forward pass last 1/3 s.
    SMeshFrameAnimator animator(160, 480.0f);
    animator._mode = mode;
    animator._loops = loops;
    animator._start_frame = start_frame;
    return animator;
}

TEST(MeshFrameAnimator, PlaysPassesUnderItsMode)
{
    using namespace ovra;
    struct Case {
        const char* name;
        int mode;
        unsigned loops;
        unsigned start_frame;
        float seconds;
        unsigned frame;
        bool playing;
        unsigned passes;
    };
    const Case cases[] = {
        // 0.51 s is 244 steps: the second pass's step 84 (frame 5.25) when looping.
        {"loop", LOOP, 1, 0, 0.51f, 84, true, 1},
        {"once stops on the last step", 0, 1, 0, 0.51f, 159, false, 1},
        {"two finite loops", FINITELOOP, 2, 0, 1.0f, 159, false, 2},
        {"finite loop midway", FINITELOOP, 2, 0, 0.51f, 84, true, 1},
        {"fixed start at 0 ends on the last step", FIXEDSTART, 1, 0, 1.0f, 159, false, 1},
        {"fixed start ends before it", FIXEDSTART, 1, 100, 1.0f, 99, false, 1},
        {"backward ends on 0", BACKWARD, 1, 0, 1.0f, 0, false, 1},
        {"ping-pong turns at the last step", PINGPONG, 1, 0, 160.5f / 480, 158, true, 0},
        {"ping-pong pass ends back at 0", PINGPONG, 1, 0, 1.0f, 0, false, 1},
        {"backward ping-pong ends back at the last", PINGPONG | BACKWARD, 1, 0, 1.0f, 159, false, 1},
    };
    // Each case gets a fresh animator, so playing state and pass counts never carry over. For
    // example, the two finite loops need 320 steps but 1 s gives 480, so the animator stops on
    // step 159 after 2 passes. A fixed start of 100 wraps round and stops on step 99.
    for (const Case& c : cases) {
        SMeshFrameAnimator animator = ten_frames(c.mode, c.loops, c.start_frame);
        animator.Start();
        animator.Update(c.seconds);
        EXPECT_EQ(animator.GetCurrentFrame(), c.frame) << c.name;
        EXPECT_EQ(animator._playing, c.playing) << c.name;
        EXPECT_EQ(animator._passes, c.passes) << c.name;
    }
}

TEST(MeshFrameAnimator, DurationIsOnePassAtItsSpeed)
{
    SMeshFrameAnimator animator = ten_frames(0);
    EXPECT_FLOAT_EQ(animator.GetDuration(), 1.0f / 3);
    animator._mode = ovra::PINGPONG;
    // Ping-pong goes 159 steps forward and 159 back, so 318 / 480 s; the turning step is not
    // repeated.
    EXPECT_FLOAT_EQ(animator.GetDuration(), 318.0f / 480);
    animator._speed = 2;
    // Speed scales the steps per second: at speed 2 the pass takes half as long.
    EXPECT_FLOAT_EQ(animator.GetDuration(), 159.0f / 480);
    animator._speed = 0;
    // A speed of zero gives a duration of 0 rather than a division by zero.
    EXPECT_EQ(animator.GetDuration(), 0.0f);
}

TEST(MeshFrameAnimator, DoesNothingWithoutFramesOrLoops)
{
    // With zero steps, Start leaves the animator stopped.
    SMeshFrameAnimator empty(0, 480.0f);
    empty.Start();
    EXPECT_FALSE(empty._playing);
    // A finite loop with zero loops never starts.
    SMeshFrameAnimator no_loops = ten_frames(ovra::FINITELOOP, 0);
    no_loops.Start();
    EXPECT_FALSE(no_loops._playing);
    SMeshFrameAnimator stopped = ten_frames(ovra::LOOP);
    // Without Start, Update does not advance the frame.
    stopped.Update(1.0f);
    EXPECT_EQ(stopped.GetCurrentFrame(), 0u);
}

} // namespace

/*
 * Checks how a frame animation from a sprite description steps through its frames in each mode:
 * loop, ping-pong, backward, counted passes, fixed and random starts. Sprites come from a strip of
 * 10-texel frames that each last kFrameTime, and the shown frame is read back from the left edge
 * of the texture rectangle. play starts the animation and records the frame after every update
 * that leaves it playing.
 */
#include "objects/sprite_frame_animation.h"

#include "core/parsers.h"
#include "core/random.h"
#include "objects/sprite.h"

#include <gtest/gtest.h>

using namespace ovra;

namespace {

constexpr float kFrameTime = 0.1f;

// A horizontal strip of square frames, 10 texels each.
SSpriteDesc strip(int frames, int mode, int loops = 0, int start = 0)
{
    SSpriteDesc desc;
    desc._texture_rect.Set(0, 0, 10, 10);
    for (int i = 0; i < frames; ++i)
        desc._frames.push_back({core::rect(i * 10.0f, 0, i * 10.0f + 10, 10), {}, kFrameTime});
    desc._ani_mode = mode;
    desc._loops = loops;
    desc._start_frame = start;
    return desc;
}

// The frame the sprite shows, read from its texture rectangle.
int shown_frame(const CSprite& sprite)
{
    // Frame 2's rectangle starts at 20, giving 2.
    return static_cast<int>(sprite.GetTextureRect().left / 10);
}

// The frames shown over a number of frame steps, ending early when the animation finishes.
std::vector<int> play(CSprite& sprite, int steps)
{
    sprite.StartAnimation();
    std::vector<int> shown{shown_frame(sprite)};
    for (int i = 0; i < steps && sprite.IsAnimationPlaying(); ++i) {
        // Slightly over one frame time, so that rounding in the accumulated time cannot leave a
        // step just short of the next frame.
        sprite.Update(kFrameTime * 1.0001f);
        // The frame left showing after the animation finishes is not recorded, so each expected
        // list ends with the last frame played.
        if (sprite.IsAnimationPlaying())
            shown.push_back(shown_frame(sprite));
    }
    return shown;
}

struct SequenceCase {
    const char* name;
    int frames, mode, loops, start, steps;
    std::vector<int> expected;
    bool finishes;
};

// Lets gtest print a case by its name alone.
void PrintTo(const SequenceCase& c, std::ostream* os) { *os << c.name; }

class FrameSequence : public testing::TestWithParam<SequenceCase> {};

TEST_P(FrameSequence, ShowsTheFramesInOrder)
{
    const SequenceCase& c = GetParam();
    CSprite sprite(strip(c.frames, c.mode, c.loops, c.start), 0, 0);
    EXPECT_EQ(play(sprite, c.steps), c.expected);
    EXPECT_EQ(sprite.IsAnimationPlaying(), !c.finishes);
}

// In PingPongLoop, four frames run 0..3 and back, 2(4 - 1) = 6 steps per pass; eight steps plus
// the first frame give nine entries. FixedStartOnce starts at 2 and finishes after one pass
// through all four frames.
INSTANTIATE_TEST_SUITE_P(
    Modes, FrameSequence,
    testing::Values(
        SequenceCase{"Loop", 4, LOOP, 0, 0, 6, {0, 1, 2, 3, 0, 1, 2}, false},
        SequenceCase{"PingPongLoop", 4, PINGPONG | LOOP, 0, 0, 8, {0, 1, 2, 3, 2, 1, 0, 1, 2},
                     false},
        SequenceCase{"PingPongOnce", 4, PINGPONG | FINITELOOP, 1, 0, 20, {0, 1, 2, 3, 2, 1, 0},
                     true},
        SequenceCase{"BackwardOnce", 3, BACKWARD, 1, 0, 20, {2, 1, 0}, true},
        SequenceCase{"FiniteTwice", 3, FINITELOOP, 2, 0, 20, {0, 1, 2, 0, 1, 2}, true},
        SequenceCase{"FixedStartLoop", 4, FIXEDSTART | LOOP, 0, 2, 6, {2, 3, 0, 1, 2, 3, 0},
                     false},
        SequenceCase{"FixedStartOnce", 4, FIXEDSTART | FINITELOOP, 1, 2, 20, {2, 3, 0, 1}, true},
        SequenceCase{"FixedStartZeroOnce", 4, FIXEDSTART | FINITELOOP, 1, 0, 20, {0, 1, 2, 3},
                     true},
        SequenceCase{"PingPongBackwardLoop", 3, PINGPONG | BACKWARD | LOOP, 0, 0, 6,
                     {2, 1, 0, 1, 2, 1, 0}, false}),
    [](const testing::TestParamInfo<SequenceCase>& info) { return std::string(info.param.name); });

TEST(FrameAnimation, RandomStartDrawsFromTheSharedGenerator)
{
    for (uint32_t seed : {1u, 77u, 123456u}) {
        core::seed_random(seed);
        const int expected_start = core::random(0, 4);
        CSprite sprite(strip(5, RANDOMSTART | LOOP), 0, 0);
        // Reseeding makes the generator produce expected_start again for the start frame that is
        // drawn once the sprite exists.
        core::seed_random(seed);
        const std::vector<int> shown = play(sprite, 5);
        // LOOP never finishes, so all five steps are recorded after the first frame.
        ASSERT_EQ(shown.size(), 6u);
        EXPECT_EQ(shown[0], expected_start);
        for (size_t i = 1; i < shown.size(); ++i)
            EXPECT_EQ(shown[i], (shown[i - 1] + 1) % 5);
    }
}

TEST(FrameAnimation, AnimationWithoutLoopsIsNotValid)
{
    // Mode 0 with no loops cannot play: StartAnimation leaves it stopped.
    CSprite sprite(strip(3, 0, 0), 0, 0);
    sprite.StartAnimation();
    EXPECT_FALSE(sprite.IsAnimationPlaying());
    EXPECT_FALSE(sprite.GetAnimation()->IsValid());
}

TEST(FrameAnimation, LengthAndDurationOfOnePass)
{
    struct Case {
        int frames, mode, length;
        float duration;
    };
    // One ping-pong pass of n frames is 2(n - 1) steps: 8 for 5 frames, so 0.8 s, and 0 for a
    // single frame; LOOP takes n steps. Speed 2 halves the duration.
    for (const Case& c : {Case{1, PINGPONG | LOOP, 0, 0.0f}, Case{5, PINGPONG | LOOP, 8, 0.8f},
                          Case{5, LOOP, 5, 0.5f}}) {
        CSprite sprite(strip(c.frames, c.mode), 0, 0);
        EXPECT_EQ(sprite.GetAnimation()->GetLength(), c.length);
        EXPECT_NEAR(sprite.GetAnimation()->GetDuration(), c.duration, 1e-5f);
        sprite.GetAnimation()->SetSpeed(2);
        EXPECT_NEAR(sprite.GetAnimation()->GetDuration(), c.duration / 2, 1e-5f);
    }
}

TEST(FrameAnimation, AutostartPlaysOnBindingAndStopRewinds)
{
    CSprite sprite(strip(4, LOOP | AUTOSTART), 0, 0);
    EXPECT_TRUE(sprite.IsAnimationPlaying());
    EXPECT_TRUE(sprite.IsBusy());
    // 2.5 frame times land in frame 2.
    sprite.Update(kFrameTime * 2.5f);
    EXPECT_EQ(shown_frame(sprite), 2);
    // Stopping also rewinds to frame 0.
    sprite.StopAnimation();
    EXPECT_FALSE(sprite.IsAnimationPlaying());
    EXPECT_EQ(shown_frame(sprite), 0);
}

TEST(FrameAnimation, ChangingDirectionWhilePlayingTurnsBack)
{
    CSprite sprite(strip(4, LOOP), 0, 0);
    sprite.StartAnimation();
    sprite.Update(kFrameTime * 2.5f);
    // Halfway through frame 2, switching to BACKWARD makes the next frame time step down to frame
    // 1.
    sprite.SetAnimationMode(LOOP | BACKWARD);
    sprite.Update(kFrameTime);
    EXPECT_EQ(shown_frame(sprite), 1);
    EXPECT_EQ(sprite.GetAnimationMode(), LOOP | BACKWARD);
}

TEST(FrameAnimation, FramesOfNoLengthStepOncePerUpdate)
{
    SSpriteDesc desc = strip(3, LOOP);
    for (SSpriteFrame& frame : desc._frames)
        frame._time = 0;
    CSprite sprite(desc, 0, 0);
    sprite.StartAnimation();
    sprite.Update(0.016f);
    EXPECT_EQ(shown_frame(sprite), 1);
}

TEST(FrameAnimation, CopiedSpriteGetsItsOwnAnimation)
{
    CSprite sprite(strip(4, LOOP | AUTOSTART), 0, 0);
    const auto copy = boost::static_pointer_cast<CSprite>(sprite.Clone());
    ASSERT_NE(copy->GetAnimation(), nullptr);
    EXPECT_NE(copy->GetAnimation(), sprite.GetAnimation());
    // Only the copy is updated; the original stays on frame 0, so the two animations are separate.
    copy->Update(kFrameTime * 1.5f);
    EXPECT_EQ(shown_frame(*copy), 1);
    EXPECT_EQ(shown_frame(sprite), 0);
}

TEST(FrameAnimation, AnAnimationTakenFromAnotherSpriteIsBoundAsACopy)
{
    CSprite first(strip(4, LOOP | AUTOSTART), 0, 0);
    CSprite second(strip(4, LOOP), 0, 0);
    // The animation taken from the first sprite ends up pointing at the second, and only the
    // second advances.
    second.BindAnimation(std::move(first.GetAnimationSlot()));
    ASSERT_NE(second.GetAnimation(), nullptr);
    EXPECT_EQ(second.GetAnimation()->GetObject(), &second);
    second.Update(kFrameTime * 1.5f);
    EXPECT_EQ(shown_frame(second), 1);
    EXPECT_EQ(shown_frame(first), 0);
}

} // namespace

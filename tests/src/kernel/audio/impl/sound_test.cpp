/*
 * Tests sound effects on the offline mixer. It checks stored defaults and their clamping, and
 * volume, pan and speed in playback, measured by peaks and audible frame counts. It also checks
 * the four-channel limit with taking over the oldest, release of kept channels, per-channel
 * setters, slides and fades, and unreasonable slide inputs. A sound loaded from a missing file
 * must stay silent. SoundTest loads sfx/square.wav in a member initializer, which runs after
 * AudioTest's constructor has filled the file system.
 */
#include "audio_fixture.h"
#include "test_sounds.h"

#include <cmath>
#include <limits>

namespace audio_test {
namespace {

using ovra::core::ref_ptr;

using test_sounds::pcm16_full;

class SoundTest : public AudioTest {
protected:
    ref_ptr<ovra::ISound> square = audio.LoadSound("sfx/square.wav");
};

TEST_F(SoundTest, SetDefaultsMapsStandInsAndClamps)
{
    struct Case {
        int volume, pan;
        float speed;
        int stored_volume, stored_pan;
        float stored_speed;
    };
    // Volume is held to 0..100, pan to -100..100 and speed to at least 0.01. -200, -201 and -202
    // store 100, 0 and 1.0, and 2.5 is kept as given.
    const Case cases[] = {
        {-5, 150, 0.001f, 0, 100, 0.01f},
        {-200, -201, -202.0f, 100, 0, 1.0f},
        {40, -150, 2.5f, 40, -100, 2.5f},
        {0, -100, 0.01f, 0, -100, 0.01f},
    };
    for (const Case& c : cases) {
        square->SetDefaults(c.volume, c.pan, c.speed);
        EXPECT_EQ(square->GetDefaultVolume(), c.stored_volume);
        EXPECT_EQ(square->GetDefaultPan(), c.stored_pan);
        EXPECT_FLOAT_EQ(square->GetDefaultSpeed(), c.stored_speed);
    }
}

TEST_F(SoundTest, PlaybackAppliesVolumePanAndSpeed)
{
    struct Case {
        int volume, pan;
        float speed;
        float left, right;
        size_t frames;
    };
    // Pan -100 or 100 silences the other channel. Speed 2 halves the one-second sound to rate / 2
    // frames.
    const Case cases[] = {
        {100, 0, 1.0f, pcm16_full, pcm16_full, rate},
        {50, 0, 1.0f, 0.5f * pcm16_full, 0.5f * pcm16_full, rate},
        {100, -100, 1.0f, pcm16_full, 0.0f, rate},
        {100, 100, 1.0f, 0.0f, pcm16_full, rate},
        {100, 0, 2.0f, pcm16_full, pcm16_full, rate / 2},
        {-200, -201, -202.0f, 0.25f * pcm16_full, 0.0f, rate / 4}, // the sound's defaults below
    };
    // The last case takes these defaults: a quarter of the peak, on the left only, for a quarter
    // of a second (rate / 4 frames).
    square->SetDefaults(25, -100, 4.0f);
    for (const Case& c : cases) {
        square->Play(c.volume, c.pan, c.speed, false);
        // Two seconds let each one-second playback end before the next case starts.
        auto out = Render(2 * rate);
        EXPECT_NEAR(test_sounds::Peak(out, 0), c.left, 1e-3) << c.volume << " " << c.pan << " " << c.speed;
        EXPECT_NEAR(test_sounds::Peak(out, 1), c.right, 1e-3) << c.volume << " " << c.pan << " " << c.speed;
        EXPECT_NEAR(double(test_sounds::AudibleFrames(out)), double(c.frames), 4.0) << c.speed;
    }
}

TEST_F(SoundTest, FifthPlayIsSilentUnlessItMayTakeOverTheOldest)
{
    // Four playbacks started 1000 frames apart; the fifth comes at 4000.
    for (bool override : {false, true}) {
        // A fresh load each round, so playbacks from the first round cannot count against the
        // second.
        auto sound = audio.LoadSound("sfx/quiet.wav");
        ASSERT_EQ(sound->GetMaxChannels(), 4);
        for (int i = 0; i < 4; ++i) {
            sound->Play(100, 0, 1.0f, false);
            Render(1000);
        }
        sound->Play(100, 0, 1.0f, override);
        auto out = Render(11000);
        // This window covers output frames 0 to 5000, which are 4000 to 9000 after the first play.
        // All four 10000-frame playbacks at 0.1 sound there, giving 0.4; a fifth would push the
        // peak to 0.5.
        EXPECT_NEAR(test_sounds::Peak(out, 0, 0, 5000), 0.4f, 2e-3) << "never five at once";
        // Without override the last playback ends at 9000; a taken-over one at 10000.
        const float tail = test_sounds::Peak(out, 0, 9100, 800);
        if (override)
            EXPECT_NEAR(tail, 0.1f, 1e-3);
        else
            EXPECT_EQ(tail, 0.0f);
    }
}

TEST_F(SoundTest, ReleasingAKeptChannelStopsItAtOnce)
{
    ref_ptr<ovra::IChannel> channel = square->PlayChannel(100, true, 0, 1.0f, false);
    EXPECT_TRUE(channel->IsPlaying());
    EXPECT_GT(test_sounds::Peak(Render(1000), 0), 0.9f);
    // Releasing the only reference stops the channel before the next render.
    channel = nullptr;
    EXPECT_EQ(test_sounds::Peak(Render(1000), 0), 0.0f);

    // A playback nobody keeps plays on to its end.
    square->Play(100, 0, 1.0f, false);
    Render(rate / 2);
    // Half a second in, the one-second square is still sounding.
    EXPECT_GT(test_sounds::Peak(Render(1000), 0), 0.9f);
}

TEST_F(SoundTest, ChannelReadsBackWhatWasSet)
{
    ref_ptr<ovra::IChannel> channel = square->PlayChannel(100, true, 0, 1.0f, false);
    // Includes the edges 0 and 1; pan is set to the negative value and read back.
    for (int value : {29, 57, 100, 0, 1, 33}) {
        channel->SetVolume(value);
        channel->SetPan(-value);
        EXPECT_EQ(channel->GetVolume(), value);
        EXPECT_EQ(channel->GetPan(), -value);
    }
    channel->SetSpeed(1.5f);
    EXPECT_FLOAT_EQ(channel->GetSpeed(), 1.5f);
    channel->SetPosition(0.5f);
    EXPECT_NEAR(channel->GetPosition(), 0.5f, 1e-4);
    channel->Pause();
    // A paused channel stays active but is not playing, and renders silence.
    EXPECT_TRUE(channel->IsActive());
    EXPECT_FALSE(channel->IsPlaying());
    EXPECT_EQ(test_sounds::Peak(Render(1000), 0), 0.0f);
    channel->Resume();
    EXPECT_TRUE(channel->IsPlaying());
    channel->Stop();
    EXPECT_FALSE(channel->IsActive());
}

TEST_F(SoundTest, FadeOutSlideStopsTheChannelAndLeavesPanAndRate)
{
    auto long_square = audio.LoadSound("sfx/long.wav");
    ref_ptr<ovra::IChannel> channel = long_square->PlayChannel(100, false, 30, 1.25f, false);
    // Volume -100 fades out and stops. Pan -101 and speed -1 leave pan 30 and speed 1.25 as they
    // were.
    channel->Slide(2.0f, -100, -101, -1.0f);
    EXPECT_TRUE(channel->IsSliding());

    auto out = Render(3 * rate);
    EXPECT_NEAR(test_sounds::Peak(out, 1, rate, 100), 0.5f, 0.01f) << "halfway through the fade";
    // The four-second sound is heard only for the two-second fade.
    EXPECT_NEAR(double(test_sounds::AudibleFrames(out)), 2.0 * rate, 100.0);
    EXPECT_FALSE(channel->IsActive());
    EXPECT_FALSE(channel->IsSliding());
    EXPECT_EQ(channel->GetPan(), 30);
    EXPECT_FLOAT_EQ(channel->GetSpeed(), 1.25f);
}

TEST_F(SoundTest, SlideMovesEachAttributeInRange)
{
    ref_ptr<ovra::IChannel> channel = square->PlayChannel(100, true, 0, 1.0f, false);
    channel->Slide(0.1f, 40, -60, 0.5f);
    // The 0.1-second slide has ended within 0.2 seconds; the channel reaches all three targets and
    // keeps playing, since 40 is not a fade-out.
    Render(rate / 5);
    EXPECT_EQ(channel->GetVolume(), 40);
    EXPECT_EQ(channel->GetPan(), -60);
    EXPECT_FLOAT_EQ(channel->GetSpeed(), 0.5f);
    EXPECT_TRUE(channel->IsPlaying());
}

// Slide times and speeds come from scripts and callers: a time that is not a number counts as
// none, and times or speeds beyond reach are held to what the mixer can do.
TEST_F(SoundTest, SlideHoldsUnreasonableTimesAndSpeedsInRange)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float seconds, speed;
        bool sliding;       // the volume is still on its way after a moment
        float speed_after;  // 0: the speed runs away to the mixer's top rate
    };
    // NaN and negative times apply volume 40 at once. Infinite or huge times leave it at 100 after
    // 64 frames. A NaN speed leaves 1.0, while an infinite or huge speed drives it above 1000. Pan
    // -101 keeps the pan.
    const Case cases[] = {
        {nan, -1.0f, false, 1.0f},   {-inf, -1.0f, false, 1.0f}, {-1e30f, 2.0f, false, 2.0f},
        {inf, -1.0f, true, 1.0f},    {1e30f, -1.0f, true, 1.0f}, {3e6f, -1.0f, true, 1.0f},
        {0.0f, nan, false, 1.0f},    {0.0f, inf, false, 0.0f},   {0.0f, 1e30f, false, 0.0f},
        {nan, inf, false, 0.0f},
    };
    for (const Case& c : cases) {
        ref_ptr<ovra::IChannel> channel = square->PlayChannel(100, true, 0, 1.0f, false);
        channel->Slide(c.seconds, 40, -101, c.speed);
        // Only 64 frames are rendered; every sample must be finite.
        const auto out = Render(64);
        for (float value : out)
            ASSERT_TRUE(std::isfinite(value)) << c.seconds << " " << c.speed;
        EXPECT_EQ(channel->IsSliding(), c.sliding) << c.seconds << " " << c.speed;
        EXPECT_EQ(channel->GetVolume(), c.sliding ? 100 : 40) << c.seconds << " " << c.speed;
        if (c.speed_after > 0)
            EXPECT_FLOAT_EQ(channel->GetSpeed(), c.speed_after) << c.seconds << " " << c.speed;
        else
            EXPECT_GT(channel->GetSpeed(), 1000.0f) << c.seconds << " " << c.speed;
        EXPECT_TRUE(channel->IsActive()) << c.seconds << " " << c.speed;
    }
}

TEST_F(SoundTest, SilentSoundAcceptsEveryCall)
{
    auto silent = audio.LoadSound("missing/none.wav");
    silent->SetMaxChannels(8);
    // A sound from a missing file reports 0 channels whatever is set.
    EXPECT_EQ(silent->GetMaxChannels(), 0);
    silent->SetDefaults(10, 10, 2.0f);
    // Defaults are still stored and read back.
    EXPECT_EQ(silent->GetDefaultVolume(), 10);
    silent->Play(-200, -201, -202.0f, true);
    ref_ptr<ovra::IChannel> channel = silent->PlayChannel(-200, true, -201, -202.0f, true);
    ASSERT_TRUE(channel);
    channel->SetVolume(50);
    channel->Slide(1.0f, -100, 0, 2.0f);
    // Its channel ignores the set volume and the slide: volume 0, speed 1, inactive, and the
    // output stays silent.
    EXPECT_EQ(channel->GetVolume(), 0);
    EXPECT_FLOAT_EQ(channel->GetSpeed(), 1.0f);
    EXPECT_FALSE(channel->IsActive());
    EXPECT_EQ(test_sounds::Peak(Render(1000), 0), 0.0f);
}

} // namespace
} // namespace audio_test

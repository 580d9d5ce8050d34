#include "mixer/mixer.h"
#include "scoped_temp_folder.h"
#include "test_sounds.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <thread>
#include <vector>

namespace {

using mixer::Attribute;
using mixer::ChannelState;
using mixer::Handle;

constexpr int rate = 44100;
constexpr float pcm16_full = 32767.0f / 32768.0f;

class MixerTest : public ::testing::Test {
protected:
    mixer::Mixer mix{rate, mixer::OutputMode::offline};

    std::vector<float> Render(size_t frames)
    {
        std::vector<float> out(frames * 2);
        mix.Render(out.data(), frames);
        return out;
    }

    Handle LoadSquare(int frames, int playbacks = 4, float amplitude = 1.0f)
    {
        auto bytes = test_sounds::SquareWav(frames, rate, amplitude);
        return mix.LoadSample(bytes.data(), bytes.size(), playbacks);
    }

    Handle PlaySample(Handle sample, bool take_over = false)
    {
        Handle channel = mix.SampleChannel(sample, take_over);
        if (channel)
            mix.Play(channel, true);
        return channel;
    }
};

TEST_F(MixerTest, VolumeAndPanScaleEachSide)
{
    struct Case {
        float volume, pan, left, right;
    };
    const Case cases[] = {
        {1.0f, 0.0f, 1.0f, 1.0f},   {0.5f, 0.0f, 0.5f, 0.5f},  {0.25f, 0.0f, 0.25f, 0.25f},
        {0.0f, 0.0f, 0.0f, 0.0f},   {1.0f, -1.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 1.0f},
        {1.0f, -0.5f, 1.0f, 0.5f},  {0.5f, 0.5f, 0.25f, 0.5f},
    };
    Handle sample = LoadSquare(rate);
    ASSERT_NE(sample, 0u);
    for (const Case& c : cases) {
        Handle channel = PlaySample(sample);
        ASSERT_NE(channel, 0u);
        mix.SetAttribute(channel, Attribute::volume, c.volume);
        mix.SetAttribute(channel, Attribute::pan, c.pan);
        auto out = Render(4096);
        EXPECT_NEAR(test_sounds::Peak(out, 0), c.left * pcm16_full, 1e-4) << c.volume << " " << c.pan;
        EXPECT_NEAR(test_sounds::Peak(out, 1), c.right * pcm16_full, 1e-4) << c.volume << " " << c.pan;
        mix.Stop(channel);
    }
}

TEST_F(MixerTest, GroupVolumeScalesItsVoicesOnly)
{
    Handle sample = LoadSquare(rate);
    mix.SetGlobalVolume(mixer::Group::sample, 0.5f);
    mix.SetGlobalVolume(mixer::Group::stream, 0.0f);
    PlaySample(sample);
    EXPECT_NEAR(test_sounds::Peak(Render(1024), 0), 0.5f * pcm16_full, 1e-4);
    EXPECT_FLOAT_EQ(mix.GetGlobalVolume(mixer::Group::sample), 0.5f);
}

TEST_F(MixerTest, RateChangesPlaybackLength)
{
    struct Case {
        float speed;
        size_t frames;
    };
    const Case cases[] = {{1.0f, 8000}, {2.0f, 4000}, {0.5f, 16000}};
    Handle sample = LoadSquare(8000);
    for (const Case& c : cases) {
        Handle channel = PlaySample(sample);
        mix.SetAttribute(channel, Attribute::rate, c.speed * mix.DefaultRate(channel));
        auto out = Render(20000);
        EXPECT_NEAR(double(test_sounds::AudibleFrames(out)), double(c.frames), 2.0) << c.speed;
        EXPECT_EQ(mix.State(channel), ChannelState::stopped);
    }
}

TEST_F(MixerTest, BusySampleRefusesOrTakesOverTheOldest)
{
    Handle sample = LoadSquare(rate, 4, 0.1f);
    std::vector<Handle> channels;
    for (int i = 0; i < 4; ++i) {
        channels.push_back(PlaySample(sample));
        ASSERT_NE(channels.back(), 0u);
        Render(100 * (4 - i)); // the first playback is the one that has played longest
    }
    const float four = test_sounds::Peak(Render(256), 0);
    EXPECT_NEAR(four, 0.4f * pcm16_full, 1e-3);

    EXPECT_EQ(mix.SampleChannel(sample, false), 0u);
    EXPECT_EQ(mix.LastError(), mixer::Error::no_voice);
    EXPECT_NEAR(test_sounds::Peak(Render(256), 0), four, 1e-6);

    Handle taken = PlaySample(sample, true);
    ASSERT_NE(taken, 0u);
    EXPECT_EQ(mix.State(channels[0]), ChannelState::stopped) << "the old handle no longer answers";
    EXPECT_FALSE(mix.SetAttribute(channels[0], Attribute::volume, 0.0f));
    EXPECT_EQ(mix.LastError(), mixer::Error::handle);
    for (size_t i = 1; i < channels.size(); ++i)
        EXPECT_EQ(mix.State(channels[i]), ChannelState::playing);
    EXPECT_LT(mix.GetPosition(taken), 0.001) << "the taken playback starts over";
}

TEST_F(MixerTest, FadeOutSlidesLinearlyThenStops)
{
    Handle sample = LoadSquare(3 * rate);
    Handle channel = PlaySample(sample);
    mix.SetAttribute(channel, Attribute::pan, -0.5f);
    mix.Slide(channel, Attribute::volume, -1.0f, 1000);
    EXPECT_TRUE(mix.IsSliding(channel, Attribute::volume));
    EXPECT_FALSE(mix.IsSliding(channel, Attribute::pan));

    auto out = Render(rate + 1000);
    for (double t : {0.1, 0.25, 0.5, 0.75, 0.9}) {
        size_t at = size_t(t * rate);
        EXPECT_NEAR(test_sounds::Peak(out, 0, at, 200), (1.0 - t) * pcm16_full, 0.01) << t;
    }
    EXPECT_NEAR(double(test_sounds::AudibleFrames(out)), double(rate), 64.0);
    EXPECT_EQ(mix.State(channel), ChannelState::stopped);
    float pan = 0;
    mix.GetAttribute(channel, Attribute::pan, pan);
    EXPECT_FLOAT_EQ(pan, -0.5f);
}

TEST_F(MixerTest, SlidesReachTheirTargets)
{
    Handle sample = LoadSquare(rate);
    Handle channel = PlaySample(sample);
    const float base = mix.DefaultRate(channel);
    mix.Slide(channel, Attribute::pan, 1.0f, 100);
    mix.Slide(channel, Attribute::rate, base * 0.5f, 100);
    mix.Slide(channel, Attribute::volume, 0.25f, 100);
    Render(rate / 5);
    float volume = 0, pan = 0, speed = 0;
    mix.GetAttribute(channel, Attribute::volume, volume);
    mix.GetAttribute(channel, Attribute::pan, pan);
    mix.GetAttribute(channel, Attribute::rate, speed);
    EXPECT_FLOAT_EQ(volume, 0.25f);
    EXPECT_FLOAT_EQ(pan, 1.0f);
    EXPECT_FLOAT_EQ(speed, base * 0.5f);
    EXPECT_FALSE(mix.IsSliding(channel, Attribute::rate));
    EXPECT_EQ(mix.State(channel), ChannelState::playing);
}

// Levels and rates come from data files: values that are not numbers, or far out of reach,
// must neither spoil the mix nor send a voice reading outside its sound.
TEST_F(MixerTest, UnreasonableAttributesAreHeldInRange)
{
    Handle sample = LoadSquare(1000);
    Handle healthy = PlaySample(sample);
    mix.SetLoop(healthy, true);
    mix.SetAttribute(healthy, Attribute::volume, 0.5f);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (float bad : {nan, inf, -inf, 1e30f}) {
        for (bool slide : {false, true}) {
            Handle channel = PlaySample(sample);
            ASSERT_NE(channel, 0u);
            mix.SetLoop(channel, true);
            for (Attribute attribute : {Attribute::volume, Attribute::pan, Attribute::rate}) {
                if (slide)
                    mix.Slide(channel, attribute, bad, 10);
                else
                    mix.SetAttribute(channel, attribute, bad);
            }
            const auto out = Render(4096);
            for (float value : out)
                ASSERT_TRUE(std::isfinite(value)) << bad << " slide " << slide;
            EXPECT_GE(test_sounds::Peak(out, 0, 2048), 0.49f) << bad << " slide " << slide;
            for (Attribute attribute : {Attribute::volume, Attribute::pan, Attribute::rate}) {
                float value = nan;
                mix.GetAttribute(channel, attribute, value);
                EXPECT_TRUE(std::isfinite(value)) << bad << " slide " << slide;
            }
            mix.Stop(channel);
        }
    }
}

TEST_F(MixerTest, PauseResumeAndPosition)
{
    Handle sample = LoadSquare(rate);
    Handle channel = PlaySample(sample);
    Render(rate / 4);
    EXPECT_NEAR(mix.GetPosition(channel), 0.25, 1e-3);
    mix.Pause(channel);
    EXPECT_EQ(mix.State(channel), ChannelState::paused);
    EXPECT_EQ(test_sounds::Peak(Render(1000), 0), 0.0f);
    mix.Play(channel, false);
    Render(rate / 4);
    EXPECT_NEAR(mix.GetPosition(channel), 0.5, 1e-3);
    mix.SetPosition(channel, 0.9);
    auto out = Render(rate / 2);
    EXPECT_NEAR(double(test_sounds::AudibleFrames(out)), 0.1 * rate, 2.0);
}

TEST_F(MixerTest, PausedOutputIsSilentAndHoldsItsPlace)
{
    Handle channel = PlaySample(LoadSquare(rate));
    mix.Pause();
    EXPECT_EQ(test_sounds::Peak(Render(4096), 0), 0.0f);
    EXPECT_EQ(mix.GetPosition(channel), 0.0);
    mix.Start();
    EXPECT_GT(test_sounds::Peak(Render(64), 0), 0.9f);
}

TEST_F(MixerTest, LoopingSamplePlaysOnUntilCleared)
{
    Handle channel = PlaySample(LoadSquare(1000));
    mix.SetLoop(channel, true);
    auto out = Render(5000);
    EXPECT_EQ(test_sounds::AudibleFrames(out), 5000u);
    mix.SetLoop(channel, false);
    out = Render(5000);
    EXPECT_LE(test_sounds::AudibleFrames(out), 1000u);
    EXPECT_EQ(mix.State(channel), ChannelState::stopped);
}

TEST_F(MixerTest, StreamDecodesOggWhilePlaying)
{
    auto ogg = test_sounds::SineOgg(1.0, rate, 441.0, 0.5f);
    Handle stream = mix.CreateStream(std::make_unique<mixer::MemorySource>(std::move(ogg)));
    ASSERT_NE(stream, 0u);
    EXPECT_FLOAT_EQ(mix.DefaultRate(stream), float(rate));
    mix.Play(stream, true);
    auto out = Render(2 * rate);
    EXPECT_NEAR(test_sounds::Peak(out, 0), 0.5f, 0.05f);
    EXPECT_NEAR(double(test_sounds::AudibleFrames(out)), double(rate), 0.01 * rate);
    EXPECT_EQ(mix.State(stream), ChannelState::stopped);

    mix.SetLoop(stream, true);
    mix.Play(stream, true);
    out = Render(3 * rate);
    EXPECT_GT(test_sounds::Peak(out, 0, size_t(2.5 * rate), 1000), 0.3f) << "loops over the end";
    EXPECT_EQ(mix.State(stream), ChannelState::playing);
    mix.SetPosition(stream, 0.5);
    EXPECT_NEAR(mix.GetPosition(stream), 0.5, 1e-3);

    EXPECT_TRUE(mix.FreeStream(stream));
    EXPECT_FALSE(mix.Play(stream, true));
}

TEST_F(MixerTest, DataThatIsNotAudioIsRefused)
{
    const std::string text = "this is plainly not a sound file, nor a module";
    EXPECT_EQ(mix.LoadSample(text.data(), text.size(), 4), 0u);
    EXPECT_EQ(mix.LastError(), mixer::Error::format);
    EXPECT_EQ(mix.CreateStream(std::make_unique<mixer::MemorySource>(text.data(), text.size())), 0u);
    EXPECT_EQ(mix.LastError(), mixer::Error::format);
    EXPECT_EQ(mix.CreateModule(std::make_unique<mixer::MemorySource>(text.data(), text.size())), 0u);
    EXPECT_EQ(mix.LastError(), mixer::Error::format);
    auto wav = test_sounds::SquareWav(1000);
    EXPECT_EQ(mix.CreateModule(std::make_unique<mixer::MemorySource>(std::move(wav))), 0u);
    EXPECT_EQ(mix.LastError(), mixer::Error::format);
}

TEST_F(MixerTest, FrameCountClaimedByAHeaderIsNotTrusted)
{
    auto flac = test_sounds::Encode(std::vector<float>(1000, 0.5f), 1, rate,
                                    SF_FORMAT_FLAC | SF_FORMAT_PCM_16);
    ASSERT_EQ(std::string(flac.begin(), flac.begin() + 4), "fLaC");
    // The stream information block follows "fLaC" and its 4-byte block header; its bytes 13
    // to 17 end in the 36-bit total frame count. Claim the largest.
    uint8_t* info = flac.data() + 8;
    info[13] |= 0x0f;
    std::fill(info + 14, info + 18, uint8_t{0xff});

    Handle sample = mix.LoadSample(flac.data(), flac.size(), 1);
    ASSERT_NE(sample, 0u);
    PlaySample(sample);
    EXPECT_NEAR(double(test_sounds::AudibleFrames(Render(4000))), 1000.0, 2.0);
}

TEST_F(MixerTest, FreedSampleSilencesAndInvalidatesItsChannels)
{
    Handle sample = LoadSquare(rate);
    Handle channel = PlaySample(sample);
    EXPECT_TRUE(mix.FreeSample(sample));
    EXPECT_EQ(test_sounds::Peak(Render(1024), 0), 0.0f);
    EXPECT_FALSE(mix.Play(channel, true));
    EXPECT_EQ(mix.SampleChannel(sample, true), 0u);
    Handle again = LoadSquare(rate);
    EXPECT_NE(again, sample) << "a reused slot gets a new generation";
}

TEST(MixerDevice, DummyDriverMeansNoOutputButAWorkingMixer)
{
    mixer::Mixer mix(rate, mixer::OutputMode::device);
    EXPECT_FALSE(mix.HasOutput());
    EXPECT_EQ(mix.LastError(), mixer::Error::init);
    auto bytes = test_sounds::SquareWav(1000);
    EXPECT_NE(mix.LoadSample(bytes.data(), bytes.size(), 1), 0u);
}

} // namespace

namespace {

// SDL's disk driver is a real output with its own audio thread, writing what it is fed.
TEST(MixerDevice, DiskDriverWritesTheMixFromTheAudioThread)
{
    scoped_temp_folder folder;
    const std::string raw = folder / "out.raw";
    scoped_env driver("SDL_AUDIODRIVER", "disk");
    scoped_env file("SDL_DISKAUDIOFILE", raw.c_str());
    scoped_env delay("SDL_DISKAUDIODELAY", "1");
    constexpr uintmax_t wanted_bytes = 16384 * 2 * sizeof(float);
    {
        mixer::Mixer mix(rate, mixer::OutputMode::device);
        ASSERT_TRUE(mix.HasOutput());
        EXPECT_EQ(mix.DriverName(), "disk");
        auto bytes = test_sounds::SquareWav(1000, rate, 0.5f);
        Handle channel = mix.SampleChannel(mix.LoadSample(bytes.data(), bytes.size(), 1), false);
        mix.SetLoop(channel, true);
        mix.SetAttribute(channel, Attribute::pan, 1.0f);
        mix.Play(channel, true);
        // The thread may have written silence before the sound started: wait for more.
        const uintmax_t start = std::filesystem::file_size(raw);
        for (int tries = 0; tries < 1000 && std::filesystem::file_size(raw) < start + wanted_bytes; ++tries)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::ifstream in(raw, std::ios::binary);
    std::vector<float> out(std::filesystem::file_size(raw) / sizeof(float));
    ASSERT_TRUE(in.read(reinterpret_cast<char*>(out.data()), std::streamsize(out.size() * sizeof(float))));
    EXPECT_EQ(test_sounds::Peak(out, 0), 0.0f);
    EXPECT_NEAR(test_sounds::Peak(out, 1), 0.5f, 1e-3);
}

// The game pauses and resumes the output on every focus change, while SDL's audio thread
// keeps calling into the mixer: the two must never wait on each other.
TEST(MixerDevice, PausingAndResumingWhileTheAudioThreadRunsNeverHangs)
{
    scoped_env driver("SDL_AUDIODRIVER", "disk");
    scoped_env file("SDL_DISKAUDIOFILE", "/dev/null");
    scoped_env delay("SDL_DISKAUDIODELAY", "0");
    mixer::Mixer mix(rate, mixer::OutputMode::device);
    ASSERT_TRUE(mix.HasOutput());
    auto bytes = test_sounds::SquareWav(1000, rate, 0.5f);
    Handle channel = mix.SampleChannel(mix.LoadSample(bytes.data(), bytes.size(), 1), false);
    mix.SetLoop(channel, true);
    mix.Play(channel, true);
    for (int i = 0; i < 50000; ++i) {
        mix.Pause();
        mix.Start();
    }
    EXPECT_TRUE(mix.IsRunning());
    EXPECT_EQ(mix.State(channel), ChannelState::playing);
}

} // namespace

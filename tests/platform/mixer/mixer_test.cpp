/*
 * Drives the mixer in offline mode and checks what each control does to its output: volume, pan
 * and group volume, rate, slides and fades, pause, position, looping, the voice limit per sample,
 * stream decoding, refusal of bad data, and handles that stop answering after a free. The test
 * pulls interleaved stereo floats through Render. A channel is first got from SampleChannel and
 * then Played before Render hears it. The last tests build device-mode mixers to check how an
 * absent or refused output is reported.
 */
#include "mixer/mixer.h"
#include "scoped_temp_folder.h"
#include "test_sounds.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using mixer::Attribute;
using mixer::ChannelState;
using mixer::Handle;

using test_sounds::pcm16_full;
using test_sounds::sound_rate;

class MixerTest : public ::testing::Test {
protected:
    // Offline output: each Render call mixes the frames asked for, so the tests can count frames
    // and seconds exactly.
    mixer::Mixer mix{sound_rate, mixer::OutputMode::offline};

    std::vector<float> Render(size_t frames)
    {
        // There are two floats per frame, left then right, which Peak(out, 0) and Peak(out, 1)
        // read.
        std::vector<float> out(frames * 2);
        mix.Render(out.data(), frames);
        return out;
    }

    // playbacks is how many channels the sample may sound on at once. With the default of 4, a
    // fifth request is refused unless it takes over.
    Handle LoadSquare(int frames, int playbacks = 4, float amplitude = 1.0f)
    {
        auto bytes = test_sounds::SquareWav(frames, sound_rate, amplitude);
        return mix.LoadSample(bytes.data(), bytes.size(), playbacks);
    }

    // take_over lets SampleChannel reuse the sample's oldest playback when all of them are busy. A
    // zero handle means no channel and is handed back unplayed.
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
    // Each case gives volume, pan and the expected peak on each side. Pan lowers only the far
    // side, linearly. Pan -0.5 keeps left at 1 and halves right. Volume 0.5 with pan 0.5 gives
    // left 0.25 and right 0.5. At centre both sides keep the full volume.
    const Case cases[] = {
        {1.0f, 0.0f, 1.0f, 1.0f},   {0.5f, 0.0f, 0.5f, 0.5f},  {0.25f, 0.0f, 0.25f, 0.25f},
        {0.0f, 0.0f, 0.0f, 0.0f},   {1.0f, -1.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 1.0f},
        {1.0f, -0.5f, 1.0f, 0.5f},  {0.5f, 0.5f, 0.25f, 0.5f},
    };
    Handle sample = LoadSquare(sound_rate);
    ASSERT_NE(sample, 0u);
    for (const Case& c : cases) {
        Handle channel = PlaySample(sample);
        ASSERT_NE(channel, 0u);
        mix.SetAttribute(channel, Attribute::volume, c.volume);
        mix.SetAttribute(channel, Attribute::pan, c.pan);
        auto out = Render(4096);
        EXPECT_NEAR(test_sounds::Peak(out, 0), c.left * pcm16_full, 1e-4) << c.volume << " " << c.pan;
        EXPECT_NEAR(test_sounds::Peak(out, 1), c.right * pcm16_full, 1e-4) << c.volume << " " << c.pan;
        // Without the stop, the sample's four playbacks would run out by the fifth case, and
        // earlier channels would add to the peak.
        mix.Stop(channel);
    }
}

TEST_F(MixerTest, GroupVolumeScalesItsVoicesOnly)
{
    Handle sample = LoadSquare(sound_rate);
    mix.SetGlobalVolume(mixer::Group::sample, 0.5f);
    // The stream group is silenced to show that it does not reach samples: the sample channel is
    // halved by its own group alone.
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
    // A sample of 8000 frames at r times its default rate lasts 8000 / r output frames: 4000 at
    // double speed and 16000 at half. Rendering 20000 frames leaves room for the slowest case to
    // finish and stop.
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
    Handle sample = LoadSquare(sound_rate, 4, 0.1f);
    std::vector<Handle> channels;
    for (int i = 0; i < 4; ++i) {
        channels.push_back(PlaySample(sample));
        ASSERT_NE(channels.back(), 0u);
        // Rendering 400, 300, 200, then 100 frames after each start gives the channels ages of
        // 1000, 600, 300 and 100 frames.
        Render(100 * (4 - i)); // the first playback is the one that has played longest
    }
    // The four copies at amplitude 0.1 add up to 0.4 of full scale.
    const float four = test_sounds::Peak(Render(256), 0);
    EXPECT_NEAR(four, 0.4f * pcm16_full, 1e-3);

    // With all four playbacks busy and take_over false, the call fails without disturbing the
    // playing channels, as the unchanged peak shows.
    EXPECT_EQ(mix.SampleChannel(sample, false), 0u);
    EXPECT_EQ(mix.LastError(), mixer::Error::no_voice);
    EXPECT_NEAR(test_sounds::Peak(Render(256), 0), four, 1e-6);

    // Taking over reuses channels[0], the oldest. Its old handle then reports stopped and is
    // refused with Error::handle, while the other three play on.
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
    Handle sample = LoadSquare(3 * sound_rate);
    Handle channel = PlaySample(sample);
    mix.SetAttribute(channel, Attribute::pan, -0.5f);
    // A target of -1 means a fade to the stop. Volume slides from 1 to 0 over 1000 ms and the
    // channel then stops. Pan stays at -0.5 throughout.
    mix.Slide(channel, Attribute::volume, -1.0f, 1000);
    EXPECT_TRUE(mix.IsSliding(channel, Attribute::volume));
    EXPECT_FALSE(mix.IsSliding(channel, Attribute::pan));

    // The extra 1000 frames run past the fade's end. The peak at t seconds is 1 - t of full scale,
    // for example 0.75 at a quarter second. Left keeps full scale under pan -0.5, so this measures
    // the fade alone.
    auto out = Render(sound_rate + 1000);
    for (double t : {0.1, 0.25, 0.5, 0.75, 0.9}) {
        size_t at = size_t(t * sound_rate);
        EXPECT_NEAR(test_sounds::Peak(out, 0, at, 200), (1.0 - t) * pcm16_full, 0.01) << t;
    }
    EXPECT_NEAR(double(test_sounds::AudibleFrames(out)), double(sound_rate), 64.0);
    EXPECT_EQ(mix.State(channel), ChannelState::stopped);
    float pan = 0;
    mix.GetAttribute(channel, Attribute::pan, pan);
    EXPECT_FLOAT_EQ(pan, -0.5f);
}

TEST_F(MixerTest, SlidesReachTheirTargets)
{
    Handle sample = LoadSquare(sound_rate);
    Handle channel = PlaySample(sample);
    const float base = mix.DefaultRate(channel);
    // Three 100 ms slides run at once on one channel. A fifth of a second, twice their length,
    // lets each land exactly on its target and clear its sliding flag.
    mix.Slide(channel, Attribute::pan, 1.0f, 100);
    mix.Slide(channel, Attribute::rate, base * 0.5f, 100);
    mix.Slide(channel, Attribute::volume, 0.25f, 100);
    Render(sound_rate / 5);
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
    // 1e30 is finite but far out of range. Each bad value goes to all three attributes together,
    // once set at once and once slid to over 10 ms.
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
            // Each render mixes the bad channel with the healthy loop at volume 0.5. Every output
            // value must be finite.
            const auto out = Render(4096);
            for (float value : out)
                ASSERT_TRUE(std::isfinite(value)) << bad << " slide " << slide;
            // The peak must stay near the healthy channel's 0.5, so a bad voice may not silence
            // the mix.
            EXPECT_GE(test_sounds::Peak(out, 0, 2048), 0.49f) << bad << " slide " << slide;
            for (Attribute attribute : {Attribute::volume, Attribute::pan, Attribute::rate}) {
                // Starting from NaN means the check passes only if GetAttribute wrote back a
                // finite value, not if it left the variable alone.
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
    Handle sample = LoadSquare(sound_rate);
    Handle channel = PlaySample(sample);
    Render(sound_rate / 4);
    // Position is in seconds, so a quarter second of rendered frames reads 0.25.
    EXPECT_NEAR(mix.GetPosition(channel), 0.25, 1e-3);
    mix.Pause(channel);
    EXPECT_EQ(mix.State(channel), ChannelState::paused);
    EXPECT_EQ(test_sounds::Peak(Render(1000), 0), 0.0f);
    mix.Play(channel, false);
    Render(sound_rate / 4);
    EXPECT_NEAR(mix.GetPosition(channel), 0.5, 1e-3);
    // Moving to 0.9 s of a one-second sample leaves 0.1 s to play, so only about 0.1 * sound_rate
    // frames of the next half second sound.
    mix.SetPosition(channel, 0.9);
    auto out = Render(sound_rate / 2);
    EXPECT_NEAR(double(test_sounds::AudibleFrames(out)), 0.1 * sound_rate, 2.0);
}

TEST_F(MixerTest, PausedOutputIsSilentAndHoldsItsPlace)
{
    Handle channel = PlaySample(LoadSquare(sound_rate));
    // Pause with no handle pauses the whole output. Render then gives silence and the channel does
    // not advance until Start.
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
    // While looping, all 5000 frames of a 1000-frame sample sound. Once looping is cleared, the
    // current pass ends within 1000 more frames and the channel stops.
    auto out = Render(5000);
    EXPECT_EQ(test_sounds::AudibleFrames(out), 5000u);
    mix.SetLoop(channel, false);
    out = Render(5000);
    EXPECT_LE(test_sounds::AudibleFrames(out), 1000u);
    EXPECT_EQ(mix.State(channel), ChannelState::stopped);
}

// A looping voice faded to silence still plays; only a fade to its stop, a stop or the end of
// the sound ends it. Paused voices count as live.
TEST_F(MixerTest, LiveCountFollowsTheVoicesThatStillPlay)
{
    Handle sample = LoadSquare(1000);
    EXPECT_EQ(mix.LiveChannelCount(), 0);
    Handle silenced = PlaySample(sample);
    Handle stopped = PlaySample(sample);
    Handle paused = PlaySample(sample);
    for (Handle channel : {silenced, stopped})
        mix.SetLoop(channel, true);
    mix.Pause(paused);
    mix.Slide(silenced, Attribute::volume, 0.0f, 100);
    mix.Slide(stopped, Attribute::volume, -1.0f, 100);
    EXPECT_EQ(mix.LiveChannelCount(), 3);

    // Half a second is well past both 100 ms slides, so the fade to -1 has already stopped its
    // channel.
    Render(sound_rate / 2);
    EXPECT_EQ(mix.LiveChannelCount(), 2) << "the silent loop and the paused voice";
    EXPECT_EQ(mix.State(silenced), ChannelState::playing);
    mix.Stop(silenced);
    mix.Stop(paused);
    EXPECT_EQ(mix.LiveChannelCount(), 0);
}

TEST_F(MixerTest, StreamDecodesOggWhilePlaying)
{
    // One second of sine at amplitude 0.5 is encoded as Ogg. The decoded peak is checked within
    // 0.05 and the length within 1 percent.
    auto ogg = test_sounds::SineOgg(1.0, sound_rate, 441.0, 0.5f);
    Handle stream = mix.CreateStream(std::make_unique<mixer::MemorySource>(std::move(ogg)));
    ASSERT_NE(stream, 0u);
    EXPECT_FLOAT_EQ(mix.DefaultRate(stream), float(sound_rate));
    mix.Play(stream, true);
    auto out = Render(2 * sound_rate);
    EXPECT_NEAR(test_sounds::Peak(out, 0), 0.5f, 0.05f);
    EXPECT_NEAR(double(test_sounds::AudibleFrames(out)), double(sound_rate), 0.01 * sound_rate);
    EXPECT_EQ(mix.State(stream), ChannelState::stopped);

    // Play from stopped with looping set starts over. At 2.5 s of a 3 s render, the stream still
    // sounds past the file's one-second end.
    mix.SetLoop(stream, true);
    mix.Play(stream, true);
    out = Render(3 * sound_rate);
    EXPECT_GT(test_sounds::Peak(out, 0, size_t(2.5 * sound_rate), 1000), 0.3f)
        << "loops over the end";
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
    // A WAV is accepted as a sample or a stream but is not a module, so CreateModule still fails
    // with Error::format.
    EXPECT_EQ(mix.CreateModule(std::make_unique<mixer::MemorySource>(std::move(wav))), 0u);
    EXPECT_EQ(mix.LastError(), mixer::Error::format);
}

TEST_F(MixerTest, FrameCountClaimedByAHeaderIsNotTrusted)
{
    // The header claims endless frames but only 1000 decode. The sample must end after the frames
    // that really decode.
    auto flac = test_sounds::FlacClaimingEndlessFrames(1000, sound_rate);
    ASSERT_EQ(std::string(flac.begin(), flac.begin() + 4), "fLaC");
    Handle sample = mix.LoadSample(flac.data(), flac.size(), 1);
    ASSERT_NE(sample, 0u);
    PlaySample(sample);
    EXPECT_NEAR(double(test_sounds::AudibleFrames(Render(4000))), 1000.0, 2.0);
}

// A looping stream moved past the real end of a file that claims more than it holds finds no
// data there: its playback ends with a warning instead of looking for it for ever, and it plays
// again from the start.
TEST_F(MixerTest, StreamWithNothingAfterASeekEndsWithAWarning)
{
    std::vector<std::string> warnings;
    mix.SetWarningHandler([&](const std::string& text) { warnings.push_back(text); });
    Handle stream = mix.CreateStream(std::make_unique<mixer::MemorySource>(
                                         test_sounds::FlacClaimingEndlessFrames(1000, sound_rate)),
                                     "music/damaged.flac");
    ASSERT_NE(stream, 0u);
    mix.SetLoop(stream, true);
    mix.Play(stream, true);
    // Half a second is frame 22050, half of sound_rate, which lies past the 1000 real frames. The
    // seek finds no data, so one warning names the path given to CreateStream and the stream stops
    // instead of looping on nothing.
    mix.SetPosition(stream, 0.5);
    EXPECT_EQ(test_sounds::Peak(Render(4096), 0), 0.0f);
    EXPECT_EQ(mix.State(stream), ChannelState::stopped);
    ASSERT_EQ(warnings.size(), 1u) << warnings.back();
    EXPECT_EQ(warnings[0], "Fail play stream music/damaged.flac: no data at frame 22050, playback ends.");

    // Playing again starts from frame 0. The loop now wraps at the real end, so all 5000 frames
    // sound and no further warning is raised.
    mix.Play(stream, true);
    EXPECT_EQ(test_sounds::AudibleFrames(Render(5000)), 5000u) << "loops over the real end";
    EXPECT_EQ(mix.State(stream), ChannelState::playing);
    EXPECT_EQ(warnings.size(), 1u);
}

// Decoded sound is held as 16 bits at the file's own channel count: a 16-bit file mixes to
// exactly its float decoding, and a stream, decoded ahead in chunks, to exactly the same
// frames as the sample, also where it reads between frames across its chunks.
TEST_F(MixerTest, SixteenBitSoundMixesExactlyAsDecodedFromSampleOrStream)
{
    constexpr int frames = 20000;
    for (int channels : {1, 2}) {
        std::vector<float> wave(size_t(frames * channels));
        uint32_t noise = 12345;
        for (float& value : wave) {
            // A linear congruential generator with a fixed seed gives the same noise on every run.
            // It is scaled to ±0.9 so 16-bit encoding never clips.
            noise = noise * 1664525u + 1013904223u;
            value = float(int(noise >> 16) - 32768) / 32768.0f * 0.9f;
        }
        const auto wav =
            test_sounds::Encode(wave, channels, sound_rate, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
        const auto decoded = test_sounds::DecodeFloat(wav);
        ASSERT_EQ(decoded.size(), wave.size());

        Handle sample = mix.LoadSample(wav.data(), wav.size(), 1);
        Handle channel = PlaySample(sample);
        mix.SetAttribute(channel, Attribute::volume, 0.5f);
        mix.SetAttribute(channel, Attribute::pan, 0.25f);
        const auto out = Render(frames);
        // Volume 0.5 on both sides, and pan 0.25 cuts left to 0.75 of that: left 0.375, right 0.5.
        // A mono file feeds its one channel to both sides, which is why r reads index channels -
        // 1.
        const float left = 0.5f * 0.75f, right = 0.5f;
        for (size_t i = 0; i < size_t(frames); ++i) {
            const float l = decoded[i * size_t(channels)];
            const float r = decoded[i * size_t(channels) + size_t(channels - 1)];
            // Exact equality: the mix of the 16-bit data must match the float decoding times the
            // same gain bit for bit.
            ASSERT_EQ(out[2 * i], l * left) << channels << " channels, frame " << i;
            ASSERT_EQ(out[2 * i + 1], r * right) << channels << " channels, frame " << i;
        }

        for (float speed : {0.37f, 1.0f, 1.93f}) {
            // At speed s the sound lasts frames / s output frames, for example 20000 / 0.37 =
            // 54054. The extra 100 frames cover the end.
            const size_t length = size_t(frames / speed) + 100;
            Handle stream = mix.CreateStream(std::make_unique<mixer::MemorySource>(wav));
            std::vector<std::vector<float>> renders;
            // The stream renders first, then a sample channel at the same rate. take_over true
            // keeps the sample's single playback available each time.
            for (bool from_stream : {true, false}) {
                const Handle voice = from_stream ? stream : mix.SampleChannel(sample, true);
                mix.SetAttribute(voice, Attribute::rate, speed * sound_rate);
                mix.Play(voice, true);
                renders.push_back(Render(length));
            }
            // This guards against both renders being silent, which would also compare equal.
            EXPECT_GT(test_sounds::Peak(renders[0], 0), 0.5f);
            for (size_t i = 0; i < 2 * length; ++i)
                ASSERT_EQ(renders[0][i], renders[1][i]) << channels << " channels, speed " << speed << ", at " << i;
            mix.FreeStream(stream);
        }
        mix.FreeSample(sample);
    }
}

TEST_F(MixerTest, FreedSampleSilencesAndInvalidatesItsChannels)
{
    Handle sample = LoadSquare(sound_rate);
    Handle channel = PlaySample(sample);
    // Freeing a sample silences its channel at once, and both the channel and the sample handles
    // are refused afterwards.
    EXPECT_TRUE(mix.FreeSample(sample));
    EXPECT_EQ(test_sounds::Peak(Render(1024), 0), 0.0f);
    EXPECT_FALSE(mix.Play(channel, true));
    EXPECT_EQ(mix.SampleChannel(sample, true), 0u);
    Handle again = LoadSquare(sound_rate);
    EXPECT_NE(again, sample) << "a reused slot gets a new generation";
}

TEST(MixerDevice, DummyDriverMeansNoOutputButAWorkingMixer)
{
    // The test expects SDL's dummy driver here. The mixer reports Error::init, names the driver in
    // OutputFailure, and still loads samples.
    mixer::Mixer mix(sound_rate, mixer::OutputMode::device);
    EXPECT_FALSE(mix.HasOutput());
    EXPECT_EQ(mix.LastError(), mixer::Error::init);
    EXPECT_NE(mix.OutputFailure().find("dummy"), std::string::npos) << mix.OutputFailure();
    auto bytes = test_sounds::SquareWav(1000);
    EXPECT_NE(mix.LoadSample(bytes.data(), bytes.size(), 1), 0u);
}

// The reason SDL gives for a refused output is passed on, so that a log can say why.
TEST(MixerDevice, AnUnknownDriverGivesSdlsReason)
{
    scoped_env driver{"SDL_AUDIODRIVER", "no_such_driver"};
    mixer::Mixer mix(sound_rate, mixer::OutputMode::device);
    EXPECT_FALSE(mix.HasOutput());
    EXPECT_NE(mix.OutputFailure().find("no_such_driver"), std::string::npos) << mix.OutputFailure();
}

TEST(MixerDevice, OfflineMixersHaveNoFailure)
{
    // An offline mixer opens no device, so it has no failure text.
    EXPECT_EQ(mixer::Mixer(sound_rate, mixer::OutputMode::offline).OutputFailure(), "");
}

} // namespace

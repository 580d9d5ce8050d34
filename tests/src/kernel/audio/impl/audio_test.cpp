/*
 * Tests the audio part's global sound and music volumes, pausing and resuming the whole output,
 * and an audio part created for a real output on SDL's dummy driver. In that last case every call
 * is accepted, and loads and plays still return objects that stay inactive.
 */
#include "audio_fixture.h"
#include "test_sounds.h"

#include "core/accessors.h"

namespace audio_test {
namespace {

using ovra::core::ref_ptr;

using test_sounds::pcm16_full;

TEST_F(AudioTest, GlobalVolumesScaleTheirGroups)
{
    auto sound = audio.LoadSound("sfx/square.wav");
    auto music = audio.LoadMusic("music/wave.wav");

    audio.SetSoundVolume(50);
    audio.SetMusicVolume(0);
    EXPECT_EQ(audio.GetSoundVolume(), 50);
    EXPECT_EQ(audio.GetMusicVolume(), 0);
    // Pan -100 keeps the sound on channel 0, so channel 1 carries only the music.
    sound->Play(100, -100, 1.0f, false);
    music->Play(100, true);
    auto out = Render(1024);
    // Sound volume 50 halves the full square peak.
    EXPECT_NEAR(test_sounds::Peak(out, 0), 0.5f * pcm16_full, 1e-3);
    EXPECT_EQ(test_sounds::Peak(out, 1), 0.0f) << "the music is muted";

    audio.SetMusicVolume(100);
    // The music is still looping; with its volume back at 100 it reaches full peak on channel 1.
    EXPECT_NEAR(test_sounds::Peak(Render(1024), 1), pcm16_full, 1e-3);
}

TEST_F(AudioTest, PausedOutputIsSilentUntilResumed)
{
    auto sound = audio.LoadSound("sfx/square.wav");
    ref_ptr<ovra::IChannel> channel = sound->PlayChannel(100, false, 0, 1.0f, false);
    audio.Pause();
    EXPECT_EQ(test_sounds::Peak(Render(1024), 0), 0.0f);
    audio.Restart();
    // Restart brings the output back, so the square is loud again.
    EXPECT_GT(test_sounds::Peak(Render(1024), 0), 0.9f);
    audio.Pause();
    audio.Resume();
    // Only the 1024 frames rendered after Restart moved the channel; the paused render and the
    // Pause-Resume pair moved nothing.
    EXPECT_NEAR(channel->GetPosition(), 1024.0f / rate, 1e-4) << "paused output moves nothing on";
}

TEST(AudioDevice, WithoutAnOutputDeviceEverythingIsSilent)
{
    recording_log log;
    scoped_cell<ovra::ILog> log_cell{&log};
    for (bool sound_on : {true, false}) {
        log.lines.clear();
        ovra::kernel_impl::AudioCreateDesc desc;
        desc._sound = sound_on;
        desc._sample_volume = 40;
        // CreateAudio opens a real output rather than the offline mixer.
        auto manager = ovra::kernel_impl::CreateAudio(desc);
        ovra::IAudio* audio = manager->GetAudio()._ptr;
        ASSERT_NE(audio, nullptr);
        // The tests run on SDL's dummy driver, which the output refuses with its reason.
        EXPECT_EQ(log.HasWarning("Sound output could not be opened (the audio driver is SDL's "
                                 "\"dummy\", which plays nothing), using no sound."),
                  sound_on);
        // One kind-2 line, the output warning, when sound is on; none when it is off.
        EXPECT_EQ(log.GetCount(2), sound_on ? 1 : 0);
        EXPECT_EQ(audio->GetSoundVolume(), 40);
        auto sound = audio->LoadSound("sfx/any.wav");
        auto music = audio->LoadMusic("music/any.ogg");
        EXPECT_TRUE(sound && music);
        // Loads still return objects, but their channels never become active.
        EXPECT_FALSE(sound->PlayChannel(-200, false, -201, -202.0f, true)->IsActive());
        EXPECT_FALSE(music->PlayChannel(-200, false, true)->IsActive());
        audio->Pause();
        audio->Resume();
        EXPECT_EQ(log.GetCount(2), sound_on ? 1 : 0) << "silent loads do not warn";
        manager->Destroy();
        // Destroy leaves the manager handle invalid.
        EXPECT_FALSE(manager.IsValid());
    }
}

} // namespace
} // namespace audio_test

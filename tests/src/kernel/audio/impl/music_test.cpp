/*
 * Tests music loading and playback through the fixture's offline mixer. It covers a packed Ogg
 * stream and disk files loaded as streams or modules, with music held on disk or in memory.
 * Further tests check channels kept alive by references, looping then playing once, a damaged file
 * read past its real end, and the default volume together with replay during a fade. Failed loads
 * give silent objects and exactly one warning each.
 */
#include "audio_fixture.h"
#include "test_sounds.h"

#include <filesystem>

namespace audio_test {
namespace {

using ovra::core::ref_ptr;

using MusicTest = AudioTest;

TEST_F(MusicTest, PackedOggPlaysAsAStream)
{
    auto music = audio.LoadMusic("music/theme.ogg");
    ref_ptr<ovra::IChannel> channel = music->PlayChannel(-200, false, true);
    EXPECT_TRUE(channel->IsPlaying());
    auto out = Render(2 * rate);
    EXPECT_NEAR(test_sounds::Peak(out, 0), 0.5f, 0.05f);
    // theme.ogg is one second of sine at 0.5, so two seconds of output hold about rate audible
    // frames, after which the channel ends.
    EXPECT_NEAR(double(test_sounds::AudibleFrames(out)), double(rate), 0.01 * rate);
    EXPECT_FALSE(channel->IsActive());
    EXPECT_TRUE(AudioWarnings().empty());
}

TEST_F(MusicTest, DiskFilesPlayAsStreamsOrModules)
{
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"theme.ogg", test_sounds::SineOgg(0.5, rate, 441.0, 0.5f)},
        {"theme.wav", test_sounds::SquareWav(rate / 2, rate, 0.5f)},
        {"theme.mod", test_sounds::TinyModule()},
    };
    // A separate part is built for each setting, because _music_in_memory is read at creation. Its
    // mixer is rendered directly instead of through the fixture's Render.
    for (bool in_memory : {false, true}) {
        ovra::kernel_impl::AudioCreateDesc desc;
        desc._music_in_memory = in_memory;
        ovra::kernel_impl::CBassAudio24 part(desc, mixer::OutputMode::offline);
        for (const Case& c : cases) {
            auto music = part.LoadMusic(WriteDiskFile(c.name, c.bytes));
            music->Play(-200, true);
            // 4096 stereo frames need 2 * 4096 floats.
            std::vector<float> out(2 * 4096);
            part.Mixer()->Render(out.data(), 4096);
            EXPECT_GT(test_sounds::Peak(out, 0), 0.1f) << c.name << " in memory " << in_memory;
        }
    }
    EXPECT_TRUE(AudioWarnings().empty());
}

TEST_F(MusicTest, StreamPlaysOnWhileAnyChannelIsHeld)
{
    auto music = audio.LoadMusic("music/theme.ogg");
    ref_ptr<ovra::IChannel> first = music->PlayChannel(-200, true, true);
    ref_ptr<ovra::IChannel> second = music->PlayChannel(-200, true, false);
    // Releasing one of two channels on the same music leaves the other playing.
    first = nullptr;
    EXPECT_TRUE(second->IsPlaying());
    EXPECT_GT(test_sounds::Peak(Render(4096), 0), 0.3f);
    second = nullptr;
    // With no channel held any more, the output falls silent.
    EXPECT_EQ(test_sounds::Peak(Render(4096), 0), 0.0f);
}

TEST_F(MusicTest, LoopingThenNotLoopingPlaysOnceTheSecondTime)
{
    auto music = audio.LoadMusic("music/short.ogg");
    ref_ptr<ovra::IChannel> channel = music->PlayChannel(-200, true, true);
    Render(2 * rate);
    // short.ogg lasts half a second, so two seconds of looping run it past its end several times.
    EXPECT_TRUE(channel->IsPlaying()) << "loops past its end";
    channel = music->PlayChannel(-200, false, true);
    auto out = Render(2 * rate);
    // Played again without looping, it sounds for half a second, about 0.5 * rate frames, then
    // stops.
    EXPECT_NEAR(double(test_sounds::AudibleFrames(out)), 0.5 * rate, 0.01 * rate);
    EXPECT_FALSE(channel->IsActive());
}

// A file that claims more than it holds, moved past its real end: the playback ends and the
// log names the file, instead of the mixer looking for the data for ever.
TEST_F(MusicTest, NoDataAfterASeekEndsThePlaybackWithAWarning)
{
    auto music = audio.LoadMusic("music/damaged.flac");
    ref_ptr<ovra::IChannel> channel = music->PlayChannel(-200, true, true);
    // 0.5 seconds at 44100 is frame 22050, beyond the 1000 frames the file holds. The warning
    // names that frame.
    channel->SetPosition(0.5f);
    EXPECT_EQ(test_sounds::Peak(Render(4096), 0), 0.0f);
    EXPECT_FALSE(channel->IsActive());
    EXPECT_EQ(AudioWarnings(), std::vector<std::string>{
                                   "Fail play stream music/damaged.flac: no data at frame 22050, playback ends."});
}

TEST_F(MusicTest, DefaultVolumeAndReplayDuringAFade)
{
    auto music = audio.LoadMusic("music/theme.ogg");
    music->SetDefaultVolume(-200);
    // -200 stores 100.
    EXPECT_EQ(music->GetDefaultVolume(), 100);
    music->SetDefaultVolume(-7);
    // -7 is held to 0.
    EXPECT_EQ(music->GetDefaultVolume(), 0);
    music->SetDefaultVolume(50);
    ref_ptr<ovra::IChannel> channel = music->PlayChannel(-200, true, true);
    EXPECT_EQ(channel->GetVolume(), 50);
    // Volume 50 halves the sine's 0.5 amplitude to about 0.25.
    EXPECT_NEAR(test_sounds::Peak(Render(4096), 0), 0.25f, 0.03f);

    // Played again without a restart in the middle of a fade-out: the fade gives way to a
    // slow move toward the new volume instead of stopping the music.
    channel->Slide(0.5f, -100, -101, -1.0f);
    Render(rate / 4);
    // Played again during the half-second fade, the fade gives way to a slide instead of stopping
    // the channel.
    auto again = music->PlayChannel(100, true, false);
    EXPECT_TRUE(again->IsSliding());
    Render(rate);
    EXPECT_TRUE(again->IsPlaying());
    // After another second it is still playing, with its volume near 25.
    EXPECT_NEAR(again->GetVolume(), 25, 2);
}

TEST_F(MusicTest, LoadingFailuresWarnOnceAndGiveSilentObjects)
{
    struct Case {
        bool music;
        std::string name;
        std::string warning;
    };
    const Case cases[] = {
        {true, "", "Fail load music: empty file name."},
        {true, "music/notes.txt", "Fail load music music/notes.txt: error code 41."},
        {true, "music/empty.ogg", "Fail load music music/empty.ogg: io problem."},
        {true, "music/absent.ogg", "Fail load music music/absent.ogg: file is not exist."},
        {false, "", "Fail load sound: empty file name."},
        {false, "sfx/notes.txt", "Fail load sound sfx/notes.txt: error code 41."},
        {false, "sfx/absent.wav", "Fail load sound sfx/absent.wav: io problem."},
    };
    for (const Case& c : cases) {
        // The log is cleared for each case, so each load must produce exactly its one warning.
        log.lines.clear();
        ref_ptr<ovra::IChannel> channel;
        if (c.music) {
            auto music = audio.LoadMusic(c.name);
            ASSERT_TRUE(music);
            channel = music->PlayChannel(-200, true, true);
        } else {
            auto sound = audio.LoadSound(c.name);
            ASSERT_TRUE(sound);
            channel = sound->PlayChannel(-200, true, -201, -202.0f, true);
        }
        // Even a failed load yields a channel, and it is never active.
        ASSERT_TRUE(channel);
        EXPECT_FALSE(channel->IsActive()) << c.name;
        EXPECT_EQ(AudioWarnings(), std::vector<std::string>{c.warning});
    }
    // Nothing from the failed loads reaches the output.
    EXPECT_EQ(test_sounds::Peak(Render(1000), 0), 0.0f);
}

TEST_F(MusicTest, AFolderGivesSilentMusicAndOneWarning)
{
    // The parent of a file written in the temp folder is that folder itself.
    const std::string folder = std::filesystem::path(WriteDiskFile("beside.txt", {})).parent_path();
    for (bool in_memory : {false, true}) {
        ovra::kernel_impl::AudioCreateDesc desc;
        desc._music_in_memory = in_memory;
        ovra::kernel_impl::CBassAudio24 part(desc, mixer::OutputMode::offline);
        log.lines.clear();
        auto music = part.LoadMusic(folder);
        EXPECT_FALSE(music->PlayChannel(-200, true, true)->IsActive()) << in_memory;
        // The reason given depends on whether music is read into memory or from disk.
        const std::string failure = in_memory ? "io problem." : "error code 4.";
        EXPECT_EQ(AudioWarnings(),
                  std::vector<std::string>{"Fail load music " + folder + ": " + failure});
    }
}

} // namespace
} // namespace audio_test

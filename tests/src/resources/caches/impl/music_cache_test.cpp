/*
 * Checks the music cache against offline-rendered audio: each test writes a script and a
 * square-wave file, looks musics up by alias or file name, and measures the rendered peak. A
 * script alias's volume becomes the music's default, and an alias without a volume is silent. A
 * plain file name keeps full volume. An unknown name gives a cached silent object with one
 * warning. Music scripts ignore includes, and unloading a script drops its aliases.
 */
#include "offline_audio_fixture.h"
#include "resources/caches/impl/music_cache_impl.h"
#include "test_sounds.h"

namespace {

using ovra::core::ref_ptr;
using ovra::resources_impl::CMusicCache;

class MusicCacheTest : public OfflineAudioTest {
protected:
    // Every test relies on this file existing. The sound is written before the cache is built, so
    // any lookup can load it.
    MusicCacheTest() { WriteSound("music/theme.wav", test_sounds::SquareWav(rate / 10, rate)); }

    // The peak of the music played with its default volume.
    float DefaultPeak(const ref_ptr<ovra::IMusic>& music)
    {
        // The channel is kept alive until the render has been taken, so the mix contains the
        // music. The peak is measured on channel 0 only.
        const ref_ptr<ovra::IChannel> channel = music->PlayChannel(-200, true, true);
        return test_sounds::Peak(Render(4000), 0);
    }

    CMusicCache _cache{"", XmlHandle()};
};

TEST_F(MusicCacheTest, ScriptVolumeIsTheDefaultAndMissingMeansSilent)
{
    WriteScript("settings/musics.xml", R"(<Music alias="theme" file="music/theme.wav" volume="70"/>
                                          <Music alias="mute" file="music/theme.wav"/>
                                          <Music file="music/theme.wav" volume="50"/>)");
    // The result is the script's id, so the first script loaded into a fresh cache gets 1. Both
    // the mixed-case path and the backslash-free path resolve to the file written in lower case.
    EXPECT_EQ(_cache.LoadScript("Settings/Musics.xml"), 1);

    const ref_ptr<ovra::IMusic> theme = _cache.GetMusic("theme");
    EXPECT_EQ(_cache.GetMusic("theme").get(), theme.get());
    EXPECT_EQ(theme->GetDefaultVolume(), 70);
    // A volume of 70 scales the full-scale square wave to a peak near 0.7.
    EXPECT_NEAR(DefaultPeak(theme), 0.7f, 0.01f);

    const ref_ptr<ovra::IMusic> mute = _cache.GetMusic("mute");
    EXPECT_EQ(mute->GetDefaultVolume(), 0);
    EXPECT_EQ(DefaultPeak(mute), 0.0f);
    EXPECT_TRUE(AudioWarnings().empty());
}

TEST_F(MusicCacheTest, FileNamesKeepTheMusicsOwnVolumeAndUnknownNamesAreSilent)
{
    const ref_ptr<ovra::IMusic> file = _cache.GetMusic("music/theme.wav");
    EXPECT_EQ(_cache.GetMusic(std::string("music/theme.wav")).get(), file.get());
    EXPECT_EQ(file->GetDefaultVolume(), 100);
    EXPECT_NEAR(DefaultPeak(file), 1.0f, 0.01f);

    const ref_ptr<ovra::IMusic> unknown = _cache.GetMusic("nothing.ogg");
    ASSERT_TRUE(unknown);
    EXPECT_EQ(_cache.GetMusic("nothing.ogg").get(), unknown.get());
    // Two lookups produce one warning, so the failed placeholder is cached along with its failure.
    EXPECT_EQ(AudioWarnings(),
              std::vector<std::string>{"Fail load music nothing.ogg: file is not exist."});
    EXPECT_EQ(DefaultPeak(unknown), 0.0f);

    EXPECT_FALSE(_cache.GetMusic(""));
}

TEST_F(MusicCacheTest, ScriptsFollowNoIncludesAndUnloadTheirAliases)
{
    WriteScript("musics.xml", R"(<Include file="more.xml"/>
                                 <Music alias="theme" file="music/theme.wav" volume="70"/>)");
    WriteScript("more.xml", R"(<Music alias="extra" file="music/theme.wav" volume="70"/>)");
    EXPECT_EQ(_cache.LoadScript("musics.xml"), 1);
    _cache.GetMusic("extra");
    // The Include is not followed, so "extra" is taken as a file name and fails to load.
    EXPECT_EQ(AudioWarnings(), std::vector<std::string>{"Fail load music extra: file is not exist."});

    EXPECT_TRUE(_cache.UnloadScript("MUSICS.XML"));
    // After the unload, "theme" is also a file name, and its failed placeholder reports 100.
    EXPECT_EQ(_cache.GetMusic("theme")->GetDefaultVolume(), 100);
    EXPECT_EQ(AudioWarnings().back(), "Fail load music theme: file is not exist.");

    EXPECT_TRUE(_cache.LoadResources(-1));
    EXPECT_EQ(_cache.Purge(), 0);
}

} // namespace

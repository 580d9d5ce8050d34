/*
 * Checks the sound cache against offline-rendered audio. Sample attributes become a sound's
 * defaults for volume, pan, speed, channel limit and music ducking, and the tests confirm them by
 * rendering. Sound scripts follow includes, and a later definition replaces the loaded sound and
 * takes over its alias. Unknown names give cached silent objects with one warning each. Groups are
 * loaded on request, and Purge drops loaded sounds that belong to no group.
 */
#include "offline_audio_fixture.h"
#include "resources/caches/impl/sound_cache_impl.h"
#include "test_sounds.h"

#include <climits>

namespace {

using ovra::SMusicDucking;
using ovra::core::ref_ptr;
using ovra::resources_impl::CSoundCache;

class SoundCacheTest : public OfflineAudioTest {
protected:
    // The sound is a 441-frame square wave with a peak of 0.5. The speed and volume checks below
    // measure against these numbers.
    SoundCacheTest() { WriteSound("sfx/click.wav", test_sounds::SquareWav(441, rate, 0.5f)); }

    // Plays the sound once with its defaults and mixes what follows.
    std::vector<float> PlayDefault(const ref_ptr<ovra::ISound>& sound)
    {
        // Plays the sound with its defaults before rendering, so the output shows the script's
        // volume, pan and speed.
        sound->Play(-200, -201, -202.0f, true);
        return Render(4000);
    }

    CSoundCache _cache{"", XmlHandle()};
};

TEST_F(SoundCacheTest, SampleAttributesBecomeTheSoundsDefaults)
{
    WriteScript("settings/samples.xml",
                R"(<Sample alias="click" file="sfx/click.wav" volume="50" pan="-100" freq="50"
                           max_channels="2"/>
                   <Sample alias="plain" file="sfx/click.wav"/>)");
    // The backslash and mixed-case path resolve to the lower-case file.
    EXPECT_EQ(_cache.LoadScript("Settings\\Samples.xml"), 1);

    const ref_ptr<ovra::ISound> click = _cache.GetSound("click", nullptr);
    EXPECT_EQ(click->GetDefaultVolume(), 50);
    EXPECT_EQ(click->GetDefaultPan(), -100);
    EXPECT_FLOAT_EQ(click->GetDefaultSpeed(), 0.5f);
    EXPECT_EQ(click->GetMaxChannels(), 2);
    std::vector<float> out = PlayDefault(click);
    // Volume 50 on a 0.5 peak gives 0.25. Pan -100 leaves channel 1 silent.
    EXPECT_NEAR(test_sounds::Peak(out, 0), 0.25f, 0.01f);
    EXPECT_EQ(test_sounds::Peak(out, 1), 0.0f);
    // freq 50 halves the speed, so the 441 frames stretch to about 882.
    EXPECT_NEAR(double(test_sounds::AudibleFrames(out)), 882.0, 4.0) << "half speed";

    const ref_ptr<ovra::ISound> plain = _cache.GetSound("plain", nullptr);
    EXPECT_EQ(plain->GetDefaultVolume(), 100);
    EXPECT_EQ(plain->GetDefaultPan(), 0);
    EXPECT_FLOAT_EQ(plain->GetDefaultSpeed(), 1.0f);
    // A sample without max_channels is allowed 4.
    EXPECT_EQ(plain->GetMaxChannels(), 4);
    out = PlayDefault(plain);
    EXPECT_NEAR(test_sounds::Peak(out, 0), 0.5f, 0.01f);
    EXPECT_NEAR(test_sounds::Peak(out, 1), 0.5f, 0.01f);
    EXPECT_NEAR(double(test_sounds::AudibleFrames(out)), 441.0, 2.0);
    EXPECT_TRUE(AudioWarnings().empty());
}

TEST_F(SoundCacheTest, MusicFadeGivesTheDucking)
{
    struct Case {
        const char* music_fade;
        SMusicDucking expected;
    };
    const Case cases[] = {
        {"30, 2.5", {30, 2500, 0}},
        {"30 2.5 0.4", {30, 2500, 400}},
        {" 20,,1 ,0.25 ", {20, 1000, 250}},
        {"30", {-200, 0, 0}},
        // times beyond int's milliseconds hold at its end; not a number is none
        {"40, 1e10, -1e10", {40, INT_MAX, INT_MIN}},
        {"40, nan", {40, 0, 0}},
        {"", {-200, 0, 0}},
    };
    std::string script;
    for (const Case& c : cases)
        script += std::string("<Sample alias=\"") + c.music_fade +
                  "\" file=\"sfx/click.wav\" music_fade=\"" + c.music_fade + "\"/>";
    script += R"(<Sample alias="none" file="sfx/click.wav"/>)";
    WriteScript("samples.xml", script);
    _cache.LoadScript("samples.xml");

    for (const Case& c : cases) {
        if (!*c.music_fade)
            continue; // an empty alias defines nothing
        // The record is pre-filled with 1, 2, 3, so each field the lookup writes is visible.
        SMusicDucking ducking{1, 2, 3};
        _cache.GetSound(c.music_fade, &ducking);
        EXPECT_EQ(ducking._volume, c.expected._volume) << c.music_fade;
        EXPECT_EQ(ducking._duration, c.expected._duration) << c.music_fade;
        EXPECT_EQ(ducking._fade, c.expected._fade) << c.music_fade;
    }

    // An alias without ducking clears the caller's record; a file name leaves it alone.
    SMusicDucking ducking{1, 2, 3};
    _cache.GetSound("none", &ducking);
    EXPECT_EQ(ducking._duration, 0);
    EXPECT_EQ(ducking._volume, -200);
    ducking = {1, 2, 3};
    _cache.GetSound("sfx/click.wav", &ducking);
    // The file-name lookup keeps the pre-filled duration 2, so the record is left alone.
    EXPECT_EQ(ducking._duration, 2);
}

TEST_F(SoundCacheTest, ScriptsOwnTheirAliasesAndIncludes)
{
    WriteScript("scripts/base.xml", R"(<Include file="Scripts\Extra.XML"/>
                                       <Sample alias="click" file="sfx/click.wav" volume="10"/>)");
    WriteScript("scripts/extra.xml", R"(<Sample alias="boom" file="sfx/click.wav" volume="20"/>)");
    WriteScript("scripts/later.xml", R"(<Sample alias="click" file="sfx/click.wav" volume="30"/>)");
    const auto default_volume = [this](const char* alias) {
        return _cache.GetSound(alias, nullptr)->GetDefaultVolume();
    };

    EXPECT_EQ(_cache.LoadScript("scripts/base.xml"), 1);
    // "boom" comes from the included file, so sound scripts do follow includes.
    EXPECT_EQ(default_volume("boom"), 20);
    const ref_ptr<ovra::ISound> first_click = _cache.GetSound("click", nullptr);
    EXPECT_EQ(first_click->GetDefaultVolume(), 10);

    // A later definition replaces the loaded sound and takes the alias over.
    EXPECT_EQ(_cache.LoadScript("scripts/later.xml"), 2);
    const ref_ptr<ovra::ISound> second_click = _cache.GetSound("click", nullptr);
    // The later definition creates a new sound object rather than changing the loaded one.
    EXPECT_NE(second_click.get(), first_click.get());
    EXPECT_EQ(second_click->GetDefaultVolume(), 30);

    EXPECT_TRUE(_cache.UnloadScript("SCRIPTS//BASE.XML"));
    EXPECT_FALSE(_cache.UnloadScript("scripts/base.xml"));
    // "click" belongs to later.xml now, so unloading base.xml leaves it at volume 30.
    EXPECT_EQ(default_volume("click"), 30);
    EXPECT_TRUE(AudioWarnings().empty());
    // Gone with its script: the name is now taken as a file name.
    _cache.GetSound("boom", nullptr);
    // Unloaded aliases fall back to being file names. A missing file is reported as an io problem.
    EXPECT_EQ(AudioWarnings(), std::vector<std::string>{"Fail load sound boom: io problem."});

    EXPECT_TRUE(_cache.UnloadScript("scripts/later.xml"));
    _cache.GetSound("click", nullptr);
    EXPECT_EQ(AudioWarnings().back(), "Fail load sound click: io problem.");

    _cache.Clear();
    EXPECT_EQ(_cache.LoadScript(""), 0);
    EXPECT_EQ(_cache.LoadScript(nullptr), 0);
    // Clear empties the script list, so ids start from 1 again.
    EXPECT_EQ(_cache.LoadScript("scripts/extra.xml"), 1);
}

TEST_F(SoundCacheTest, FileNamesLoadOnceAndUnknownNamesAreSilent)
{
    const ref_ptr<ovra::ISound> file = _cache.GetSound("sfx/click.wav", nullptr);
    EXPECT_EQ(_cache.GetSound("sfx/click.wav", nullptr).get(), file.get());
    EXPECT_NEAR(test_sounds::Peak(PlayDefault(file), 0), 0.5f, 0.01f);

    const ref_ptr<ovra::ISound> unknown = _cache.GetSound("nothing", nullptr);
    ASSERT_TRUE(unknown);
    EXPECT_EQ(_cache.GetSound("nothing", nullptr).get(), unknown.get());
    // The second lookup adds no warning, because the failed placeholder is cached.
    EXPECT_EQ(AudioWarnings(), std::vector<std::string>{"Fail load sound nothing: io problem."});
    EXPECT_EQ(test_sounds::Peak(PlayDefault(unknown), 0), 0.0f);

    EXPECT_FALSE(_cache.GetSound("", nullptr));
    // Both the empty name and null give no object.
    EXPECT_FALSE(_cache.GetSound(static_cast<const char*>(nullptr), nullptr));
}

TEST_F(SoundCacheTest, GroupsPreloadAndPurgeReleasesUngroupedSounds)
{
    WriteScript("samples.xml", R"(<Sample alias="a" file="sfx/click.wav" group="1"/>
                                  <Sample alias="b" file="sfx/lost1.wav" group="1"/>
                                  <Sample alias="c" file="sfx/lost2.wav" group="2"/>
                                  <Sample alias="d" file="sfx/click.wav"/>)");
    _cache.LoadScript("samples.xml");
    // LoadScript reads attributes only; files load on lookup or on LoadResources.
    EXPECT_TRUE(AudioWarnings().empty()) << "nothing loads before it is asked for";

    EXPECT_TRUE(_cache.LoadResources(1));
    // Group 1 holds "a" and "b". Only b's file fails, so there is one warning.
    EXPECT_EQ(AudioWarnings(), std::vector<std::string>{"Fail load sound sfx/lost1.wav: io problem."});
    EXPECT_FALSE(_cache.LoadResources(1));
    // Reloading an already loaded group and naming a group that has no sounds both return false.
    EXPECT_FALSE(_cache.LoadResources(7));
    // -1 loads every group that is not loaded yet. Here that is group 2, whose missing file adds
    // the second warning.
    EXPECT_TRUE(_cache.LoadResources(-1));
    EXPECT_EQ(AudioWarnings().size(), 2u);
    EXPECT_FALSE(_cache.LoadResources(-1));
    EXPECT_TRUE(_cache.FreeResources(1));

    const ref_ptr<ovra::ISound> grouped = _cache.GetSound("a", nullptr);
    const ref_ptr<ovra::ISound> ungrouped = _cache.GetSound("d", nullptr);
    // Only "d" is ungrouped and loaded, so Purge releases one sound. A second call finds nothing
    // left to release.
    EXPECT_EQ(_cache.Purge(), 1);
    EXPECT_EQ(_cache.Purge(), 0);
    EXPECT_EQ(_cache.GetSound("a", nullptr).get(), grouped.get());
    // The test still holds the old pointer for "d", but the cache forgot it, so the lookup loads a
    // new object.
    EXPECT_NE(_cache.GetSound("d", nullptr).get(), ungrouped.get()) << "loaded again";
    EXPECT_EQ(AudioWarnings().size(), 2u) << "a failing file is reported once";
}

} // namespace

/*
 * Tests the media system's music fades, stops and closes, ducking by sounds, sound queueing and
 * lookup, and teardown. Each test calls the system, then Frame moves a hand-set clock, runs Update
 * and renders that many milliseconds through the offline mixer. Volumes are checked both through
 * the getters and as measured peaks. The music is a full-scale square wave, so a peak of 0.8 reads
 * as volume 80. The fixture builds the system last, after both caches have loaded their scripts
 * and their cells are filled.
 */
#include "offline_audio_fixture.h"
#include "resources/caches/impl/music_cache_impl.h"
#include "resources/caches/impl/sound_cache_impl.h"
#include "systems/media/impl/media_system_impl.h"
#include "test_sounds.h"

#include <optional>

namespace {

using ovra::SMusicDucking;
using ovra::core::ref_ptr;

// Real time as the test moves it.
struct hand_clock {
    // Static, so the clock type needs no instance; the system reads it through now(), and the
    // tests change it only in the constructor and in Frame.
    static inline uint32_t value = 0;
    static uint32_t now() { return value; }
};

// The media system over the real sound and music caches and the offline mixer. The music is a
// looped full-scale square wave, so the mixed peak reads back its volume; the sounds are short
// and quiet, and the music is measured after them.
class MediaTest : public OfflineAudioTest {
protected:
    // 20 ms worth of frames at any rate; MusicPeak leaves them out so the short sounds started in
    // the same frame do not add to the music's peak.
    static constexpr size_t sounds_end = rate / 50;

    MediaTest()
    {
        // Set before _media is built, so the system starts from this time and not from whatever an
        // earlier test left in the static value.
        hand_clock::value = 100000;
        // The theme is only rate/10 frames (100 ms) long, so the 500 ms steps below measure it
        // only because it loops.
        WriteSound("music/theme.wav", test_sounds::SquareWav(rate / 10, rate));
        WriteSound("sfx/tick.wav", test_sounds::SquareWav(441, rate, 0.1f));
        WriteSound("sfx/tock.wav", test_sounds::SquareWav(441, rate, 0.2f));
        WriteSound("sfx/duck.wav", test_sounds::SquareWav(441, rate, 0.01f));
        // Tick may play on up to 8 channels; lost names a file that is never written, to test a
        // late load failure. DuckingSoundLowersTheMusicAndRestoresIt shows duck's music_fade
        // behaving as volume 30, music back by 3 s, and 0.5 s fades.
        WriteScript("settings/samples.xml",
                    R"(<Sample alias="tick" file="sfx/tick.wav" max_channels="8"/>
                       <Sample alias="tock" file="sfx/tock.wav"/>
                       <Sample alias="duck" file="sfx/duck.wav" music_fade="30, 3, 0.5"/>
                       <Sample alias="lost" file="sfx/lost.wav"/>)");
        WriteScript("settings/musics.xml",
                    R"(<Music alias="theme" file="music/theme.wav" volume="90"/>)");
        _sounds.LoadScript("Settings/samples.xml");
        _musics.LoadScript("Settings/musics.xml");
        // Built last, once both caches hold their aliases.
        _media.emplace();
    }

    // One frame of ms milliseconds: real time moves on, the update runs, the frame is mixed.
    std::vector<float> Frame(int ms)
    {
        // Update runs after the clock moves and before rendering, so the rendered frame already
        // carries the volume for the new time.
        hand_clock::value += static_cast<uint32_t>(ms);
        _media->Update();
        // Multiplying before dividing keeps short frames from truncating: 30 ms gives 30 * rate /
        // 1000 frames, not 0.
        return Render(static_cast<size_t>(ms) * rate / 1000);
    }
    // The music's level in a frame, past any sound started with it.
    static float MusicPeak(const std::vector<float>& frame)
    {
        return test_sounds::Peak(frame, 0, sounds_end);
    }

    // Steps through frames, checking the music's volume and mixed level after each.
    struct Step {
        int ms;
        int volume;
    };
    // Steps are relative, and time sums them only for the failure message: {{500, 40}, {500, 60}}
    // expects 40 at 500 ms and 60 at 1000 ms after the call.
    void ExpectMusic(const std::vector<Step>& steps)
    {
        int time = 0;
        for (const Step& step : steps) {
            time += step.ms;
            const std::vector<float> frame = Frame(step.ms);
            EXPECT_EQ(_media->GetMusicVolume("theme"), step.volume) << "at " << time << " ms";
            // A full-scale wave mixed at volume v peaks at v / 100, so 80 expects 0.8 within 0.01.
            EXPECT_NEAR(MusicPeak(frame), step.volume / 100.0f, 0.01f) << "at " << time << " ms";
        }
    }

    ovra::resources_impl::CSoundCache _sounds{"", XmlHandle()};
    ovra::resources_impl::CMusicCache _musics{"", XmlHandle()};
    // The cells publish the caches for the fixture's lifetime; _media is declared after them, so
    // it is destroyed before the cells are emptied and the caches go away.
    scoped_cell<ovra::ISoundCache> _sounds_cell{&_sounds};
    scoped_cell<ovra::IMusicCache> _musics_cell{&_musics};
    // Optional, so a test can destroy the system mid-test with reset, or drop it to use the
    // factory instead.
    std::optional<ovra::engine_impl::basic_media_system<hand_clock>> _media;
};

TEST_F(MediaTest, FadeUpMeasuresTheRemainingTime)
{
    _media->PlayMusic("theme", 2000, 80);
    EXPECT_TRUE(_media->IsMusicFading("theme"));
    EXPECT_EQ(_media->GetMusicVolume("theme"), 0);
    // Render neither moves the clock nor runs Update, so no volume has been applied yet.
    EXPECT_EQ(test_sounds::Peak(Render(1000), 0), 0.0f) << "starts silent";

    // 30 ms in, 1970 ms remain: 80 - trunc(1970 * 0.04) = 2.
    ExpectMusic({{30, 2}, {470, 20}, {500, 40}, {500, 60}});
    // The law gives 80 minus the remaining share: at 500 ms 1500 ms remain, so 80 - 60 = 20. At
    // 1500 ms 500 ms still remain.
    EXPECT_TRUE(_media->IsMusicFading("theme"));
    ExpectMusic({{500, 80}, {500, 80}});
    EXPECT_FALSE(_media->IsMusicFading("theme"));
    EXPECT_TRUE(_media->IsMusicPlaying("theme"));
}

TEST_F(MediaTest, PlayWithoutFadeSetsTheVolumeAtOnce)
{
    _media->PlayMusic("theme", 0, 60);
    EXPECT_FALSE(_media->IsMusicFading("theme"));
    ExpectMusic({{100, 60}});
    // Playing again at the same volume leaves the level unchanged.
    _media->PlayMusic("theme", 0, 60);
    ExpectMusic({{100, 60}});
    _media->PlayMusic("theme", 0, -200);
    ExpectMusic({{100, 90}}); // the script's volume

    // A fade down from there runs the same law.
    _media->PlayMusic("theme", 1000, 40);
    EXPECT_TRUE(_media->IsMusicFading("theme"));
    ExpectMusic({{500, 65}, {500, 40}});
    // A negative fade time is no fade.
    _media->PlayMusic("theme", -500, 30);
    EXPECT_FALSE(_media->IsMusicFading("theme"));
    ExpectMusic({{100, 30}});
    // An empty name creates no item.
    _media->PlayMusic("", 0, 50);
    EXPECT_FALSE(_media->HasMusic(""));
}

TEST_F(MediaTest, StopKeepsTheItemAndCloseRemovesIt)
{
    // On the second pass PlayMusic restarts the item the first pass stopped.
    for (bool close : {false, true}) {
        _media->PlayMusic("theme", 0, 80);
        if (close)
            _media->CloseMusic("theme", 1000);
        else
            _media->StopMusic("theme", 1000);
        EXPECT_TRUE(_media->IsMusicFading("theme"));
        // 80 to 0 over 1000 ms gives 40 at the midpoint; the next 500 ms frame ends the fade.
        ExpectMusic({{500, 40}});
        Frame(500);
        EXPECT_FALSE(_media->IsMusicPlaying("theme"));
        EXPECT_EQ(_media->HasMusic("theme"), !close);
        // A closed item is gone and also reads volume 0.
        EXPECT_EQ(_media->GetMusicVolume("theme"), 0);
        EXPECT_EQ(test_sounds::Peak(Frame(100), 0), 0.0f) << "close " << close;
    }
}

TEST_F(MediaTest, EndsThatNeedNoFadeHappenAtOnce)
{
    struct Case {
        const char* what;
        int volume;     // the music plays at this volume
        bool stop_first;
        bool close;
        int fade_ms;
        bool kept;
    };
    const Case cases[] = {
        {"stop at volume 0", 0, false, false, 1000, true},
        {"stop without fade", 80, false, false, 0, true},
        {"stop with a negative fade", 80, false, false, -500, true},
        {"close without fade", 80, false, true, 0, false},
        {"close of a stopped item", 80, true, true, 1000, false},
        {"stop of a stopped item", 80, true, false, 1000, true},
    };
    // Each case starts with a fresh play of the same item, which restarts the item the last case
    // stopped or recreates the one it closed.
    for (const Case& c : cases) {
        _media->PlayMusic("theme", 0, c.volume);
        if (c.stop_first)
            _media->StopMusic("theme", 0);
        if (c.close)
            _media->CloseMusic("theme", c.fade_ms);
        else
            _media->StopMusic("theme", c.fade_ms);
        // Checked right after the call, with no Update and no clock move, so each of these ends
        // takes effect inside the call itself.
        EXPECT_FALSE(_media->IsMusicPlaying("theme")) << c.what;
        EXPECT_EQ(_media->HasMusic("theme"), c.kept) << c.what;
        EXPECT_EQ(test_sounds::Peak(Render(4000), 0), 0.0f) << c.what;
    }
}

TEST_F(MediaTest, SetMusicVolumeRestartsOnlyALastingChangeOfAStoppedItem)
{
    // On an item not yet played, the call creates nothing.
    _media->SetMusicVolume("theme", 0, 50, 0);
    EXPECT_FALSE(_media->HasMusic("theme"));

    _media->PlayMusic("theme", 0, 80);
    _media->SetMusicVolume("theme", 0, 20, 0);
    ExpectMusic({{100, 20}});
    _media->SetMusicVolume("theme", 0, -200, 0);
    ExpectMusic({{100, 90}});

    _media->StopMusic("theme", 0);
    // With a nonzero last argument the stopped item stays stopped and silent.
    _media->SetMusicVolume("theme", 0, 50, 500);
    EXPECT_FALSE(_media->IsMusicPlaying("theme"));
    EXPECT_EQ(test_sounds::Peak(Frame(100), 0), 0.0f);
    // With a zero last argument the change restarts it, fading from 0 to 50 over 1000 ms, which
    // gives 25 at 500 ms.
    _media->SetMusicVolume("theme", 1000, 50, 0);
    EXPECT_TRUE(_media->IsMusicPlaying("theme"));
    ExpectMusic({{500, 25}, {500, 50}});
}

TEST_F(MediaTest, DuckingSoundLowersTheMusicAndRestoresIt)
{
    _media->PlayMusic("theme", 0, 80);
    // The sound lasts only 441 frames, so the ducking outlives it by seconds; the ducking runs on
    // the clock, not on the sound.
    _media->PlaySound("duck");
    // Down to 30 over 500 ms, held, back toward 80 from 2500 ms, there at 3000 ms.
    ExpectMusic({{250, 55}, {250, 30}, {1500, 30}, {500, 30}, {250, 55}, {250, 80}, {1000, 80}});
    EXPECT_FALSE(_media->IsMusicFading("theme"));
}

TEST_F(MediaTest, SecondDuckingKeepsTheFirstVolumeAndRestartsTheWait)
{
    _media->PlayMusic("theme", 0, 80);
    _media->PlaySound("duck");
    // 1000 ms after the first ducking, the music holds at 30.
    ExpectMusic({{1000, 30}});
    // The caller's record wins over the sound's (which has none).
    // The restore now waits until 3500 ms, and goes back to 80, not to 30.
    const SMusicDucking deeper{10, 3000, 500};
    // Read as volume 10, music back 3000 ms after the play, and 500 ms fades: played at 1000 ms,
    // the restore runs from 3500 to 4000 ms.
    _media->PlaySound("tick", -200, -201, -202.0f, &deeper, true);
    ExpectMusic({{500, 10}, {1000, 10}, {500, 10}, {500, 10}, {500, 80}});

    // Music already at or below the ducking volume is left alone.
    const SMusicDucking shallow{90, 1000, 0};
    // 90 is above the current 80, so nothing changes.
    _media->PlaySound("tick", -200, -201, -202.0f, &shallow, true);
    ExpectMusic({{100, 80}});
}

TEST_F(MediaTest, DuckingLeavesAMusicThatFadesOutToItsEnd)
{
    for (bool close : {false, true}) {
        SCOPED_TRACE(close ? "close" : "stop");
        _media->PlayMusic("theme", 0, 80);
        if (close)
            _media->CloseMusic("theme", 1000);
        else
            _media->StopMusic("theme", 1000);
        // Stopping from 80 over 1000 ms gives 60 at 250 ms.
        ExpectMusic({{250, 60}});
        // The ducking to 30 does not take over: the fade-out keeps its own pace, 40 then 20, and
        // reaches 0 at 1000 ms.
        _media->PlaySound("duck");
        ExpectMusic({{250, 40}, {250, 20}});
        Frame(250);
        EXPECT_FALSE(_media->IsMusicPlaying("theme"));
        EXPECT_EQ(_media->HasMusic("theme"), !close);
        // The ducking's restore falls within these seconds, and the stopped or closed item stays
        // silent through it.
        for (int second = 0; second < 4; ++second)
            EXPECT_EQ(test_sounds::Peak(Frame(1000), 0), 0.0f) << "no restore brings it back";
        EXPECT_FALSE(_media->IsMusicPlaying("theme"));
        EXPECT_EQ(_media->HasMusic("theme"), !close);
    }
}

TEST_F(MediaTest, SoundQueuedFiveTimesInOneFramePlaysOnce)
{
    for (int i = 0; i < 5; ++i)
        _media->QueueSound("tick");
    _media->QueueSound("tock");
    _media->QueueSound("tock");
    _media->QueueSound("");
    // Queued sounds wait for Update, so rendering without it plays nothing.
    EXPECT_EQ(test_sounds::Peak(Render(2000), 0), 0.0f) << "nothing before the update";

    // Both start in phase in the same frame: five ticks would reach 0.5 + 0.2.
    const std::vector<float> frame = Frame(50);
    // One tick at 0.1 plus one tock at 0.2; the repeated tock is also played once.
    EXPECT_NEAR(test_sounds::Peak(frame, 0), 0.3f, 0.01f);
    // Both sounds last 441 frames and start together, so about 441 frames are audible in all.
    EXPECT_NEAR(double(test_sounds::AudibleFrames(frame)), 441.0, 2.0);
    EXPECT_EQ(test_sounds::Peak(Frame(50), 0), 0.0f) << "the queue is emptied";
}

TEST_F(MediaTest, SoundsAreFoundByAliasAndLoadedOnFirstUse)
{
    // This overload takes a loop flag before the other arguments and returns the channel.
    ref_ptr<ovra::IChannel> loop = _media->PlaySound("tick", -200, true, -201, -202.0f,
                                                     nullptr, false);
    ASSERT_TRUE(loop);
    std::vector<float> out = Render(rate / 2);
    // Reading from a quarter second on, well past the 441-frame sound, shows that it repeated.
    EXPECT_NEAR(test_sounds::Peak(out, 0, rate / 4), 0.1f, 0.01f) << "loops past its end";
    // Dropping the returned channel stops the looped sound.
    loop = nullptr;
    EXPECT_EQ(test_sounds::Peak(Render(1000), 0), 0.0f);

    // Tock's 0.2 arrives as 0.1 on channel 1 only; channel 0 stays silent.
    _media->PlaySound("tock", 50, 100, -202.0f, nullptr, true);
    out = Render(2000);
    EXPECT_NEAR(test_sounds::Peak(out, 1), 0.1f, 0.01f);
    EXPECT_EQ(test_sounds::Peak(out, 0), 0.0f);

    // A file path works where no alias matches.
    _media->PlaySound("sfx/duck.wav");
    EXPECT_NEAR(test_sounds::Peak(Render(2000), 0), 0.01f, 0.002f);
    // The lost alias is known since the script loaded, but its missing file gives no warning until
    // it is played.
    EXPECT_TRUE(AudioWarnings().empty()) << "a missing file is not read before it is used";

    _media->PlaySound("lost");
    EXPECT_EQ(AudioWarnings(), std::vector<std::string>{"Fail load sound sfx/lost.wav: io problem."});

    const ref_ptr<ovra::IChannel> unknown =
        _media->PlaySound("nothing.wav", -200, false, -201, -202.0f, nullptr, true);
    // The second play of the same unknown name adds no warning: the two warnings come from lost
    // and the first nothing.wav.
    _media->PlaySound("nothing.wav");
    ASSERT_TRUE(unknown);
    // A failed load still returns a channel, but an inactive one.
    EXPECT_FALSE(unknown->IsActive());
    EXPECT_EQ(AudioWarnings().back(), "Fail load sound nothing.wav: io problem.");
    EXPECT_EQ(AudioWarnings().size(), 2u);
    EXPECT_EQ(test_sounds::Peak(Render(2000), 0), 0.0f);

    // An empty name returns no channel at all.
    EXPECT_FALSE(_media->PlaySound("", -200, false, -201, -202.0f, nullptr, true));
}

TEST_F(MediaTest, UnknownMusicIsASilentItem)
{
    _media->PlayMusic("nothing.ogg", 0, 50);
    EXPECT_EQ(AudioWarnings(),
              std::vector<std::string>{"Fail load music nothing.ogg: file is not exist."});
    // The failed load still makes an item that counts as playing and renders silence.
    EXPECT_TRUE(_media->IsMusicPlaying("nothing.ogg"));
    EXPECT_EQ(test_sounds::Peak(Frame(100), 0), 0.0f);
}

TEST_F(MediaTest, DestructionStopsWhatPlays)
{
    _media->PlayMusic("theme", 0, 80);
    EXPECT_GT(test_sounds::Peak(Render(1000), 0), 0.7f);
    // Destroying the system silences its music without any Update.
    _media.reset();
    EXPECT_EQ(test_sounds::Peak(Render(1000), 0), 0.0f);
}

TEST_F(MediaTest, FactoryFillsBothCells)
{
    _media.reset();
    // The provider hands out the public and the internal interface; the public one plays, the
    // internal one runs Update.
    const auto provider = ovra::engine_impl::CreateMediaSystem();
    ovra::engine::media.Fill(provider->GetMedia());
    ovra::engine::media_internal.Fill(provider->GetMediaInternal());
    ovra::engine::media->PlayMusic("theme", 0, 70);
    ovra::engine::media_internal->Update();
    EXPECT_NEAR(test_sounds::Peak(Render(1000), 0), 0.7f, 0.01f);

    // Destroy invalidates both cells while they are still filled; Clear then empties them.
    provider->Destroy();
    EXPECT_FALSE(ovra::engine::media.IsValid());
    EXPECT_FALSE(ovra::engine::media_internal.IsValid());
    ovra::engine::media.Clear();
    ovra::engine::media_internal.Clear();
    EXPECT_EQ(test_sounds::Peak(Render(1000), 0), 0.0f);
}

} // namespace

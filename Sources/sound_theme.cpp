/*
 * Reads a scene's sound theme from XML (a music alias with its volume and fade, plus environment
 * samples) and drives it through Play, Pause, Restart, Stop, SetMusic and a once-a-frame Update.
 * Each Sample keeps RandomValue sets that are drawn afresh at every playing, and a timer that
 * counts down to its next playing. Update plays each sample whose timer has expired, then lets
 * Schedule set the next wait or stop the sample. Looped or timed playings are kept in _running,
 * where Update fades them out once their drawn play time minus the fade has passed, and drops
 * entries whose channel has ended. Load comes before Play; while paused, Play slides the music and
 * running sounds back up instead of starting over.
 */
#include "sound_theme.h"

#include "core/accessors.h"
#include "core/float_utils.h"
#include "core/parsers.h"
#include "core/random.h"
#include "core/variant.h"
#include "engine/media.h"
#include "kernel/audio.h"
#include "resources/music_ducking.h"
#include "resources/sound_cache.h"
#include "xml/xml_node.h"
#include "xml/xml_node_list.h"

#include <algorithm>

namespace {

// Example: 1.5 seconds gives 1500 ms.
int seconds_to_ms(float seconds) { return ovra::core::saturate_to_int(seconds * 1000.0f); }

int read_ms(const ovra::CXmlNode& node, const char* name)
{
    // A missing attribute reads as 0 ms, which means no fade.
    return seconds_to_ms(node.GetFloat(name, 0.0f));
}

int read_number(const std::string& text, bool seconds)
{
    // Volume, pan and freq are whole numbers; time values are float seconds, so "0.25" gives 250.
    return seconds ? seconds_to_ms(ovra::core::to_float(text)) : ovra::core::to_int(text);
}

} // namespace

// Pieces are split on spaces or commas, and each piece is either "min/max" or one number; "1/2.5"
// in seconds gives the range 1000..2500 ms.
CSoundTheme::RandomValue CSoundTheme::RandomValue::Parse(const std::string& text, bool seconds)
{
    RandomValue value;
    for (const std::string& piece : ovra::core::tokenize(text, " ,")) {
        // A sixth or later piece is dropped, which keeps the index below max_ranges.
        if (value._count == max_ranges)
            break;
        const std::vector<std::string> ends = ovra::core::tokenize(piece, "/");
        Range range;
        // A piece that yields no numbers still counts, as the range 0..0.
        if (!ends.empty()) {
            range.min = read_number(ends[0], seconds);
            // A single number is a fixed value, with min equal to max.
            range.max = ends.size() > 1 ? read_number(ends[1], seconds) : range.min;
        }
        // Written high first ("5/4"), the range still means the values between the two.
        if (range.min > range.max)
            std::swap(range.min, range.max);
        value._ranges[static_cast<size_t>(value._count++)] = range;
    }
    return value;
}

int CSoundTheme::RandomValue::Get() const
{
    if (_count == 0)
        return 0;
    // Each listed range has the same chance whatever its width: for "40/60, 80", the value 80
    // comes up about half the time.
    const Range& range = _ranges[static_cast<size_t>(ovra::core::random(0, _count - 1))];
    // A fixed value skips the second draw.
    return range.min == range.max ? range.min : ovra::core::random(range.min, range.max);
}

void CSoundTheme::Sample::Load(const ovra::CXmlNode& node)
{
    // An invalid node only marks the sample stopped and leaves every other field at its default.
    if (!node.IsValid()) {
        stopped = true;
        return;
    }
    name = node.GetString("alias");
    volume = RandomValue::Parse(node.GetString("volume"), false);
    pan = RandomValue::Parse(node.GetString("pan"), false);
    freq = RandomValue::Parse(node.GetString("freq"), false);
    loop = node.GetBool("loop", false);
    play_time = RandomValue::Parse(node.GetString("play_time"), true);
    // The fade is a single value, not a random set.
    fade_ms = read_ms(node, "fade_time");
    start_delay = RandomValue::Parse(node.GetString("start_delay"), true);
    repeat_delay = RandomValue::Parse(node.GetString("repeat_delay"), true);
    music_fade = node.GetBool("music_fade", false);
}

void CSoundTheme::Sample::Reset()
{
    first_playing = true;
    stopped = false;
    // The first wait uses start_delay when given, otherwise repeat_delay; when both are empty the
    // wait is 0.
    const RandomValue& first_wait = !start_delay.IsEmpty() ? start_delay : repeat_delay;
    timer.Start(static_cast<uint32_t>(first_wait.Get()));
}

void CSoundTheme::Sample::Play(std::vector<RunningSound>& running) const
{
    RunningSound sound = Start();
    // A single playing without a time limit needs no watching.
    if (loop || !play_time.IsEmpty())
        running.push_back(std::move(sound));
}

CSoundTheme::RunningSound CSoundTheme::Sample::Start() const
{
    // An empty play_time draws 0, so the fade below becomes 0 as well.
    const int play_ms = play_time.Get();
    // The fade never exceeds the play time: with a fade of 2000 and a play time of 1500, the sound
    // fades in over 1500 ms.
    const int fade = std::min(fade_ms, play_ms);
    int drawn_volume = volume.IsEmpty() ? ovra::audio_default_volume : volume.Get();
    // freq is a percentage: 150 gives a speed of 1.5.
    const float speed =
        freq.IsEmpty() ? ovra::audio_default_speed : static_cast<float>(freq.Get()) / 100.0f;
    const int drawn_pan = pan.IsEmpty() ? ovra::audio_default_pan : pan.Get();
    ovra::SMusicDucking ducking;
    ducking._volume = ovra::audio_silent;
    ducking._duration = play_ms;
    ducking._fade = fade;
    const bool ducks = music_fade && (loop || !play_time.IsEmpty());
    RunningSound sound;
    // With a fade, the sound starts silent and the slide below brings it up to its volume.
    sound.channel =
        ovra::engine::media->PlaySound(name, fade != 0 ? ovra::audio_silent : drawn_volume, loop,
                                       drawn_pan, speed, ducks ? &ducking : nullptr, true);
    // Update measures the play time from this moment.
    sound.timer.Restart();
    if (sound.channel && fade != 0) {
        // The default-volume marker is replaced by the cached sound's own default, or by full
        // volume, so the slide here and the later Pause/Play slides have a concrete target.
        if (drawn_volume == ovra::audio_default_volume) {
            const auto sound_data = ovra::resources::sound_cache->GetSound(name);
            drawn_volume = sound_data ? sound_data->GetDefaultVolume() : ovra::audio_full_volume;
        }
        sound.channel->Slide(ovra::core::ms_to_seconds(fade), drawn_volume, ovra::audio_keep_pan,
                             ovra::audio_keep_speed);
    }
    // These drawn values are kept for Update's end check and for Pause/Play.
    sound.play_ms = play_ms;
    sound.volume = drawn_volume;
    sound.fade_ms = fade;
    return sound;
}

void CSoundTheme::Sample::Schedule()
{
    if (stopped)
        return;
    if (first_playing) {
        first_playing = false;
        // Without a repeat_delay, the sample plays once (after its start_delay) and then stays
        // stopped until the next Reset.
        if (repeat_delay.IsEmpty()) {
            stopped = true;
            return;
        }
    }
    if (!repeat_delay.IsEmpty())
        timer.Start(static_cast<uint32_t>(repeat_delay.Get()));
}

void CSoundTheme::Load(const ovra::CXmlNode& theme)
{
    const ovra::CXmlNode music = theme.SelectNode("Music");
    _music = music.GetString("alias");
    _music_volume = music.GetInt("volume", ovra::audio_default_volume);
    _fade_ms = read_ms(music, "fade_time");
    const ovra::CXmlNodeList samples = theme.SelectNodes("Environment/Sample");
    // Replaces any samples from an earlier Load.
    _samples.assign(samples.GetCount(), Sample());
    for (unsigned i = 0; i < samples.GetCount(); ++i)
        _samples[i].Load(samples.GetItem(i));
}

void CSoundTheme::Play()
{
    // Resume path: the music slides to full volume over _fade_ms, and each active sound slides
    // back to its own volume over its own fade.
    if (_paused) {
        ovra::engine::media->SetMusicVolume(_music, _fade_ms, ovra::audio_full_volume, 0);
        for (RunningSound& sound : _running) {
            if (!sound.active)
                continue;
            if (sound.channel)
                sound.channel->Slide(ovra::core::ms_to_seconds(sound.fade_ms), sound.volume,
                                     ovra::audio_keep_pan, ovra::audio_keep_speed);
            sound.timer.Resume();
        }
        _paused = false;
        return;
    }
    // Channels still fading out from an earlier stop play on by themselves.
    _running.clear();
    ovra::engine::media->PlayMusic(_music, _fade_ms, _music_volume);
    // Every sample waits for its start delay again.
    for (Sample& sample : _samples)
        sample.Reset();
}

void CSoundTheme::Pause()
{
    // A theme with no music alias never pauses.
    if (_paused || _music.empty())
        return;
    ovra::engine::media->SetMusicVolume(_music, _fade_ms, ovra::audio_silent, 0);
    for (RunningSound& sound : _running) {
        if (!sound.active)
            continue;
        if (sound.channel)
            sound.channel->Slide(ovra::core::ms_to_seconds(sound.fade_ms), ovra::audio_silent,
                                 ovra::audio_keep_pan, ovra::audio_keep_speed);
        // A resumed sound plays its whole time again.
        sound.timer.Stop();
    }
    _paused = true;
}

void CSoundTheme::Restart()
{
    // Clearing the flag first makes Play take the starting path rather than resume.
    _paused = false;
    // Closing the music at once lets PlayMusic start it from the beginning.
    if (ovra::engine::media->HasMusic(_music))
        ovra::engine::media->CloseMusic(_music, 0);
    Play();
}

void CSoundTheme::Stop()
{
    ovra::engine::media->StopMusic(_music, _fade_ms);
    for (RunningSound& sound : _running) {
        if (!sound.active)
            continue;
        if (sound.channel)
            sound.channel->Slide(ovra::core::ms_to_seconds(sound.fade_ms),
                                 ovra::audio_fade_out_and_stop, ovra::audio_keep_pan,
                                 ovra::audio_keep_speed);
        // Ended entries stay in _running until their channel finishes; Update erases them then,
        // and Pause, Play and the end check skip them meanwhile.
        sound.active = false;
    }
}

void CSoundTheme::SetMusic(const std::string& name)
{
    if (name == _music)
        return;
    // Read before closing, so a playing theme carries on with the new music and a stopped one only
    // changes its alias.
    const bool was_playing = ovra::engine::media->IsMusicPlaying(_music);
    if (ovra::engine::media->HasMusic(_music))
        ovra::engine::media->CloseMusic(_music, _fade_ms);
    _music = name;
    if (was_playing)
        ovra::engine::media->PlayMusic(_music, _fade_ms, _music_volume);
}

void CSoundTheme::Update()
{
    // Sample timers keep running in real time while paused, so any that expired in the meantime
    // play on the first Update after resuming.
    if (_paused)
        return;
    // After this erase every remaining entry has a live channel, so the calls below need no null
    // check.
    std::erase_if(_running, [](RunningSound& sound) {
        return !sound.channel || !sound.channel->IsActive();
    });
    for (RunningSound& sound : _running) {
        if (!sound.active)
            continue;
        // Example: with a play time of 5000 and a fade of 1000, the fade-out begins at 4000 ms;
        // the fade is never larger than the play time, so the difference is not negative.
        const uint32_t until_fade = static_cast<uint32_t>(sound.play_ms - sound.fade_ms);
        if (sound.timer.GetElapsed() < until_fade)
            continue;
        if (sound.fade_ms != 0)
            sound.channel->Slide(ovra::core::ms_to_seconds(sound.fade_ms),
                                 ovra::audio_fade_out_and_stop, ovra::audio_keep_pan,
                                 ovra::audio_keep_speed);
        else
            sound.channel->Stop();
        sound.active = false;
    }
    for (Sample& sample : _samples) {
        if (sample.stopped || !sample.timer.IsExpired())
            continue;
        sample.Play(_running);
        // Scheduling after the playing makes the next wait count from now.
        sample.Schedule();
    }
}

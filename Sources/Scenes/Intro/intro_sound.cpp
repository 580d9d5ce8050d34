/*
 * Plays the sound of one intro event and reports whether it is still going. The constructor loads
 * a sound-theme sample entry. PlayMusic or PlaySample then fills _running with the channel, play
 * time, volume and fade the sound started with. The other methods touch that channel only while it
 * is active. KeepsRunning weighs the entry's play time against the channel position or, once the
 * channel has stopped, against the event's duration.
 */
#include "Scenes/Intro/intro_sound.h"

#include "core/accessors.h"
#include "core/float_utils.h"
#include "kernel/audio.h"
#include "resources/music_cache.h"

#include <algorithm>

CSoundEffect::CSoundEffect(const ovra::CXmlNode& entry)
{
    _entry.Load(entry);
    _running.volume = ovra::audio_full_volume;
}

void CSoundEffect::PlayMusic()
{
    const ovra::core::ref_ptr<ovra::IMusic> music =
        ovra::resources::music_cache->GetMusic(_entry.name);
    if (!music)
        return;
    const int play_ms = _entry.play_time.Get();
    // The fade never exceeds the play time: play 1000 ms with fade 3000 ms gives a 1000 ms fade.
    const int fade_ms = std::min(_entry.fade_ms, play_ms);
    int volume = _entry.volume.IsEmpty() ? ovra::audio_default_volume : _entry.volume.Get();
    // The default-volume marker is replaced by the music's own volume; the result is then held at
    // least at silent.
    if (volume == ovra::audio_default_volume)
        volume = music->GetDefaultVolume();
    volume = std::max(volume, ovra::audio_silent);

    CSoundTheme::RunningSound running;
    running.channel =
        music->PlayChannel(fade_ms != 0 ? ovra::audio_silent : volume, _entry.loop, true);
    if (running.channel && fade_ms != 0)
        running.channel->Slide(ovra::core::ms_to_seconds(fade_ms), volume, ovra::audio_keep_pan,
                               ovra::audio_keep_speed);
    running.play_ms = play_ms;
    running.volume = volume;
    running.fade_ms = fade_ms;
    running.timer.Restart();
    _running = std::move(running);
}

void CSoundEffect::PlaySample() { _running = _entry.Start(); }

void CSoundEffect::FadeOut()
{
    if (IsActive())
        _running.channel->Slide(ovra::core::ms_to_seconds(_running.fade_ms), ovra::audio_silent,
                                ovra::audio_keep_pan, ovra::audio_keep_speed);
}

void CSoundEffect::SetMuted(bool muted)
{
    if (IsActive())
        _running.channel->SetVolume(muted ? ovra::audio_silent : ovra::audio_full_volume);
}

void CSoundEffect::Advance(float dt)
{
    if (IsActive())
        _running.channel->SetPosition(_running.channel->GetPosition() + dt);
}

float CSoundEffect::GetPosition() const
{
    return IsActive() ? _running.channel->GetPosition() : 0.0f;
}

bool CSoundEffect::IsActive() const { return _running.channel && _running.channel->IsActive(); }

bool CSoundEffect::KeepsRunning(float dt, float event_duration) const
{
    const float limit =
        _entry.play_time.IsEmpty() ? -1.0f : ovra::core::ms_to_seconds(_running.play_ms);
    // Without a play time the sound lasts exactly as long as its channel is active.
    if (limit == -1.0f)
        return IsActive();
    // With play_ms 3000 the limit is 3 s; a position of 2.5 s plus dt 0.2 gives 2.7, which keeps
    // it running. Once the channel is gone, the event duration stands in, e.g. 4 gives false.
    const float elapsed = IsActive() ? GetPosition() + dt : event_duration;
    return limit > elapsed;
}

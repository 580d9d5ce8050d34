#include "Scenes/Intro/intro_sound.h"

#include "core/accessors.h"
#include "kernel/audio.h"
#include "resources/music_cache.h"

#include <algorithm>

namespace {

constexpr int full_volume = 100;
constexpr int silent = 0;
constexpr int keep_pan = -101;
constexpr float keep_speed = -1.0f;
// A drawn volume of this value stands for the music's own volume.
constexpr int music_default_volume = -200;

float ms_to_seconds(int ms) { return static_cast<float>(ms) / 1000.0f; }

} // namespace

CSoundEffect::CSoundEffect(const ovra::CXmlNode& entry)
{
    _entry.Load(entry);
    _running.volume = full_volume;
}

void CSoundEffect::PlayMusic()
{
    const ovra::core::ref_ptr<ovra::IMusic> music =
        ovra::resources::music_cache->GetMusic(_entry.name);
    if (!music)
        return;
    const int play_ms = _entry.play_time.Get();
    const int fade_ms = std::min(_entry.fade_ms, play_ms);
    int volume = _entry.volume.IsEmpty() ? music_default_volume : _entry.volume.Get();
    if (volume == music_default_volume)
        volume = music->GetDefaultVolume();
    volume = std::max(volume, silent);

    CSoundTheme::RunningSound running;
    running.channel = music->PlayChannel(fade_ms != 0 ? silent : volume, _entry.loop, true);
    if (running.channel && fade_ms != 0)
        running.channel->Slide(ms_to_seconds(fade_ms), volume, keep_pan, keep_speed);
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
        _running.channel->Slide(ms_to_seconds(_running.fade_ms), silent, keep_pan, keep_speed);
}

void CSoundEffect::SetMuted(bool muted)
{
    if (IsActive())
        _running.channel->SetVolume(muted ? silent : full_volume);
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
    const float limit = _entry.play_time.IsEmpty() ? -1.0f : ms_to_seconds(_running.play_ms);
    if (limit == -1.0f)
        return IsActive();
    const float elapsed = IsActive() ? GetPosition() + dt : event_duration;
    return limit > elapsed;
}

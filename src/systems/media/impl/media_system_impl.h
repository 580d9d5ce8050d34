#pragma once

#include "core/accessors.h"
#include "core/timer.h"
#include "engine/media.h"
#include "resources/music_cache.h"
#include "resources/sound_cache.h"
#include "systems/media/impl/music_item.h"

#include <map>
#include <string>
#include <utility>

namespace ovra::engine_impl {

// Music items by name and the sounds queued for the next update, over the sound and music
// caches. Fades and restores run on Clock; the engine's media system runs on real time, so its
// fades keep their length whatever the frame rate and while the game clock stands.
template <class Clock>
class basic_media_system : public IMedia,
                           public IMediaInternal,
                           public core::managed_singleton<basic_media_system<Clock>,
                                                          IMediaProvider> {
public:
    basic_media_system() = default;

    // Whatever still plays stops with the system.
    ~basic_media_system() override
    {
        for (auto& [name, item] : _items)
            if (item.IsPlaying())
                item.StopChannel();
    }

    core::singleton_ref<IMedia> GetMedia() override
    {
        return this->template interface_ref<IMedia>(this);
    }
    core::singleton_ref<IMediaInternal> GetMediaInternal() override
    {
        return this->template interface_ref<IMediaInternal>(this);
    }

    void PlayMusic(const std::string& name, int fade_ms, int volume) override
    {
        if (name.empty())
            return;
        auto found = _items.find(name);
        if (found == _items.end()) {
            core::ref_ptr<IMusic> music = resources::music_cache->GetMusic(name);
            if (!music)
                return;
            found = _items.emplace(name, item_type(std::move(music))).first;
        }
        item_type& item = found->second;
        item.DisarmRestore();
        Retarget(item, fade_ms, volume);
    }

    void StopMusic(const std::string& name, int fade_ms) override
    {
        End(name, fade_ms, EMusicState::STOPPED);
    }

    void CloseMusic(const std::string& name, int fade_ms) override
    {
        End(name, fade_ms, EMusicState::CLOSING);
    }

    void SetMusicVolume(const std::string& name, int fade_ms, int volume, int delay_ms) override
    {
        if (item_type* item = Find(name))
            ChangeVolume(*item, fade_ms, volume, delay_ms);
    }

    bool HasMusic(const std::string& name) const override { return _items.contains(name); }

    bool IsMusicPlaying(const std::string& name) const override
    {
        const item_type* item = Find(name);
        return item && item->IsPlaying();
    }

    bool IsMusicFading(const std::string& name) const override
    {
        const item_type* item = Find(name);
        return item && item->IsFading();
    }

    int GetMusicVolume(const std::string& name) const override
    {
        const item_type* item = Find(name);
        return item && item->IsPlaying() ? item->_volume : 0;
    }

    core::ref_ptr<IChannel> PlaySound(const std::string& alias, int volume, bool loop, int pan,
                                      float speed, const SMusicDucking* ducking,
                                      bool override) override
    {
        const core::ref_ptr<ISound> sound = PrepareSound(alias, ducking);
        return sound ? sound->PlayChannel(volume, loop, pan, speed, override) : nullptr;
    }

    void PlaySound(const std::string& alias, int volume, int pan, float speed,
                   const SMusicDucking* ducking, bool override) override
    {
        if (const core::ref_ptr<ISound> sound = PrepareSound(alias, ducking))
            sound->Play(volume, pan, speed, override);
    }

    void PlaySound(const std::string& alias) override
    {
        PlaySound(alias, audio_default_volume, audio_default_pan, audio_default_speed, nullptr,
                  true);
    }

    void QueueSound(const std::string& alias) override
    {
        if (alias.empty())
            return;
        const auto [found, added] = _queued.try_emplace(alias, 0);
        if (!added)
            ++found->second;
    }

    void Update() override
    {
        for (auto it = _items.begin(); it != _items.end();) {
            item_type& item = it->second;
            item.StepFade();
            if (item.IsRestoreDue())
                ChangeVolume(item, item._restore_fade, item._restore_volume, 0);
            if (item._state == EMusicState::CLOSING)
                it = _items.erase(it);
            else
                ++it;
        }
        // However often a sound was queued, it plays once.
        for (const auto& [alias, requests] : std::exchange(_queued, {}))
            PlaySound(alias);
    }

private:
    using item_type = SMusicItem<Clock>;

    item_type* Find(const std::string& name)
    {
        const auto found = _items.find(name);
        return found == _items.end() ? nullptr : &found->second;
    }
    const item_type* Find(const std::string& name) const
    {
        const auto found = _items.find(name);
        return found == _items.end() ? nullptr : &found->second;
    }

    // Heads for the volume (-200: the music's default) and ends playing; an item that did not
    // play starts from the beginning at its current volume and fades up from there.
    static void Retarget(item_type& item, int fade_ms, int volume)
    {
        if (volume == audio_default_volume)
            volume = item._music->GetDefaultVolume();
        const bool was_playing = item.IsPlaying();
        const bool fading = item.FadeTo(fade_ms, volume, EMusicState::PLAYING);
        if (!was_playing)
            item.StartChannel();
        else if (!fading)
            item.ApplyVolume();
    }

    // A delay above 0 arms a restore to where the item was heading; a stopped item only
    // starts again on a lasting change.
    static void ChangeVolume(item_type& item, int fade_ms, int volume, int delay_ms)
    {
        const bool stopped = item._state == EMusicState::STOPPED;
        if (!stopped && !item.IsPlaying())
            return;
        if (stopped && delay_ms != 0)
            return;
        if (delay_ms > 0)
            item.ArmRestore(fade_ms, delay_ms);
        else
            item.DisarmRestore();
        Retarget(item, fade_ms, volume);
    }

    void End(const std::string& name, int fade_ms, EMusicState end_state)
    {
        const auto found = _items.find(name);
        if (found == _items.end())
            return;
        item_type& item = found->second;
        if (!item.IsPlaying()) {
            if (end_state == EMusicState::CLOSING)
                _items.erase(found);
            return;
        }
        item.DisarmRestore();
        if (item.FadeTo(fade_ms, 0, end_state))
            return;
        item.StopChannel();
        if (end_state == EMusicState::CLOSING)
            _items.erase(found);
    }

    core::ref_ptr<ISound> PrepareSound(const std::string& alias, const SMusicDucking* ducking)
    {
        if (alias.empty())
            return nullptr;
        SMusicDucking own;
        core::ref_ptr<ISound> sound = resources::sound_cache->GetSound(alias, &own);
        Duck(ducking ? *ducking : own);
        return sound;
    }

    // Every playing item louder than the ducking volume goes down to it for the duration. An
    // item fading out to its stop or close is left to end: ducking it would turn it back into
    // a playing item that never stops or goes.
    void Duck(const SMusicDucking& ducking)
    {
        if (ducking._duration <= 0)
            return;
        for (auto& [name, item] : _items)
            if (item.IsPlaying() && item._action == EMusicState::PLAYING &&
                item._volume > ducking._volume)
                ChangeVolume(item, ducking._fade, ducking._volume, ducking._duration);
    }

    std::map<std::string, item_type> _items;
    std::map<std::string, int> _queued; // alias -> further requests this frame
};

using CMediaSystem = basic_media_system<core::system_clock>;

} // namespace ovra::engine_impl

#pragma once

#include "core/ref_ptr.h"
#include "core/singleton.h"
#include "kernel/audio.h"
#include "resources/music_ducking.h"

#include <string>

namespace ovra {

// The states of a music item. PLAYING and both fades count as playing.
enum class EMusicState : int {
    CLOSING = 1,     // finished: removed at the next update
    STOPPED = 2,     // not playing, kept
    PLAYING = 3,
    FADING_DOWN = 4,
    FADING_UP = 5,
};

// Audio by name for the GUI and the game. Music plays as named items from the music cache that
// start, fade, change volume, stop and close; a fade runs on by itself over the next updates on
// real time. Sounds play from the sound cache by alias and may duck every louder music item.
// Volumes are percentages (-200: the music's or sound's default), times milliseconds.
class IMedia {
public:
    // Starts the item (made on first use) or re-targets its volume, fading over fade_ms.
    virtual void PlayMusic(const std::string& name, int fade_ms, int volume) = 0;
    // Fades a playing item out and keeps it stopped.
    virtual void StopMusic(const std::string& name, int fade_ms) = 0;
    // Fades a playing item out and removes it; an item that does not play goes at once.
    virtual void CloseMusic(const std::string& name, int fade_ms) = 0;
    // A delay above 0 makes the change temporary: the item fades back to the volume it was
    // heading for, so that it is there delay_ms from now.
    virtual void SetMusicVolume(const std::string& name, int fade_ms, int volume,
                                int delay_ms) = 0;
    virtual bool HasMusic(const std::string& name) const = 0;
    virtual bool IsMusicPlaying(const std::string& name) const = 0;
    virtual bool IsMusicFading(const std::string& name) const = 0;
    // The current volume of a playing item; 0 otherwise.
    virtual int GetMusicVolume(const std::string& name) const = 0;

    // The sound's own ducking applies unless the caller gives one. Pan -201 and speed -202.0
    // stand for the sound's defaults; override lets the playback take over the oldest one of
    // the sound when all are busy. Null for an empty alias.
    virtual core::ref_ptr<IChannel> PlaySound(const std::string& alias, int volume, bool loop,
                                              int pan, float speed,
                                              const SMusicDucking* ducking, bool override) = 0;
    virtual void PlaySound(const std::string& alias, int volume, int pan, float speed,
                           const SMusicDucking* ducking, bool override) = 0;
    // Once, with every default of the sound, taking over a busy playback when needed.
    virtual void PlaySound(const std::string& alias) = 0;
    // Plays the sound at the next update, once however often it was queued before.
    virtual void QueueSound(const std::string& alias) = 0;
    virtual ~IMedia() = default;
};

// The media system's per-frame step, called by the main loop after the application's update.
class IMediaInternal {
public:
    // Moves fades on, runs due volume restores, drops closed items, plays queued sounds.
    virtual void Update() = 0;
    virtual ~IMediaInternal() = default;
};

namespace engine_impl {

class IMediaProvider : public core::ISingleton {
public:
    virtual core::singleton_ref<IMedia> GetMedia() = 0;
    virtual core::singleton_ref<IMediaInternal> GetMediaInternal() = 0;
};

// Reads the sound and music caches through their accessors.
core::singleton_ref<IMediaProvider> CreateMediaSystem();

} // namespace engine_impl
} // namespace ovra

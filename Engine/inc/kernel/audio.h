#pragma once

#include "core/referrable.h"
#include "core/ref_ptr.h"
#include "core/singleton.h"

#include <string>

namespace ovra {

// Audio units: volumes are whole percentages 0..100, pan is in hundredths (-100 left .. 100
// right), speed is a factor of the recording's own rate, positions are seconds. As arguments,
// volume -200, pan -201 and speed -202.0 stand for the sound's or music's defaults.
inline constexpr int audio_silent = 0;
inline constexpr int audio_full_volume = 100;
inline constexpr int audio_default_volume = -200;
inline constexpr int audio_default_pan = -201;
inline constexpr float audio_default_speed = -202.0f;
// As targets of IChannel::Slide: volume -100 fades out and then stops the playback; pan -101
// and speed -1.0 leave those as they are.
inline constexpr int audio_fade_out_and_stop = -100;
inline constexpr int audio_keep_pan = -101;
inline constexpr float audio_keep_speed = -1.0f;

// One playback of a sound or a piece of music. Releasing the last reference stops it; a
// channel that failed to start is silent and accepts every call.
class IChannel : public core::IReferrable {
public:
    virtual void SetVolume(int volume) = 0;
    virtual void SetPan(int pan) = 0;
    // The playback rate becomes speed times the channel's own default rate.
    virtual void SetSpeed(float speed) = 0;
    virtual int GetVolume() = 0;
    virtual int GetPan() = 0;
    virtual float GetSpeed() = 0;
    virtual float GetPosition() = 0;
    virtual void SetPosition(float seconds) = 0;
    virtual void Pause() = 0;
    // Plays on from the current position.
    virtual void Resume() = 0;
    virtual void Stop() = 0;
    // Playing, stalled or paused.
    virtual bool IsActive() = 0;
    virtual bool IsPlaying() = 0;
    // Moves each attribute to its target over the time: volume 0..100, or -100 to fade out
    // and then stop; pan -100..100; speed > 0. Other values leave that attribute alone.
    virtual void Slide(float seconds, int volume, int pan, float speed) = 0;
    virtual bool IsSliding() = 0;
};

// A loaded sample: a short sound with a number of simultaneous playbacks.
class ISound : public core::IReferrable {
public:
    virtual void SetMaxChannels(int channels) = 0;
    virtual int GetMaxChannels() = 0;
    // Volume -200 means 100 and a negative volume 0; pan -201 means 0, else clamped to
    // -100..100; speed -202.0 means 1.0 and a speed below 0.01 becomes 0.01.
    virtual void SetDefaults(int volume, int pan, float speed) = 0;
    virtual int GetDefaultVolume() = 0;
    virtual int GetDefaultPan() = 0;
    virtual float GetDefaultSpeed() = 0;
    // Plays once without keeping a channel. Override lets the playback take over the one of
    // this sound that has played longest when all of them are busy.
    virtual void Play(int volume, int pan,
                      float speed, bool override) = 0;
    virtual core::ref_ptr<IChannel> PlayChannel(int volume,
                                                bool loop, int pan,
                                                float speed,
                                                bool override) = 0;
};

// A piece of music: a stream decoded while it plays, or a tracker module.
class IMusic : public core::IReferrable {
public:
    // -200 means 100; a negative volume becomes 0.
    virtual void SetDefaultVolume(int volume) = 0;
    virtual int GetDefaultVolume() = 0;
    // Plays without keeping a channel, never looping; -200 stands for the default volume.
    virtual void Play(int volume, bool restart) = 0;
    // The channel shares the music's one playback.
    virtual core::ref_ptr<IChannel> PlayChannel(int volume,
                                                bool loop, bool restart) = 0;
};

// The engine's sound device. Loading never gives null: a failure gives a silent object.
class IAudio {
public:
    virtual core::ref_ptr<IMusic> LoadMusic(const std::string& file) = 0;
    virtual core::ref_ptr<ISound> LoadSound(const std::string& file) = 0;
    virtual void SetMusicVolume(int percent) = 0;
    virtual void SetSoundVolume(int percent) = 0;
    virtual int GetMusicVolume() = 0;
    virtual int GetSoundVolume() = 0;
    // Starts, pauses and restarts the output.
    virtual void Resume() = 0;
    virtual void Pause() = 0;
    virtual void Restart() = 0;
    virtual ~IAudio() = default;
};

namespace kernel_impl {

// What the engine start hands to the audio part.
struct AudioCreateDesc {
    bool _sound = true;
    int _frequency = 44100;
    void* _window = nullptr;
    int _sample_volume = 100;
    int _music_volume = 100;
    int _sample_channels = 4;
    bool _music_in_memory = false;
};

class IAudioManager : public core::ISingleton {
public:
    virtual core::singleton_ref<IAudio> GetAudio() = 0;
};

core::singleton_ref<IAudioManager> CreateAudio(const AudioCreateDesc& desc);

} // namespace kernel_impl
} // namespace ovra

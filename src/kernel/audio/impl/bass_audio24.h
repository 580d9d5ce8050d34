#pragma once

// The sound device, on our own mixer (platform/mixer) over SDL2 audio, with libsndfile and
// libopenmpt decoding (the class keeps the name the engine gives it).

#include "core/singleton.h"
#include "kernel/audio.h"
#include "mixer/mixer.h"

#include <memory>
#include <string>

namespace ovra::kernel_impl {

// The engine's sound device over our mixer. Without an output device (or with sound off) it
// runs silent: every object it hands out exists and does nothing.
class CBassAudio24 final : public IAudio,
                           public core::managed_singleton<CBassAudio24, IAudioManager> {
public:
    // Offline output leaves the mixing to whoever calls Render on the mixer.
    explicit CBassAudio24(const AudioCreateDesc& desc,
                          mixer::OutputMode output = mixer::OutputMode::device);
    ~CBassAudio24() override;

    core::singleton_ref<IAudio> GetAudio() override { return interface_ref<IAudio>(this); }

    core::ref_ptr<IMusic> LoadMusic(const std::string& file) override;
    core::ref_ptr<ISound> LoadSound(const std::string& file) override;
    void SetMusicVolume(int percent) override;
    void SetSoundVolume(int percent) override;
    int GetMusicVolume() override { return _music_volume; }
    int GetSoundVolume() override { return _sound_volume; }
    void Resume() override;
    void Pause() override;
    void Restart() override;

    // Null when running silent.
    mixer::Mixer* Mixer() const { return _mixer.get(); }
    bool IsSilent() const { return _no_sound; }

private:
    void OpenOutput(const AudioCreateDesc& desc, mixer::OutputMode output);
    core::ref_ptr<IMusic> LoadMusicFromMemory(const std::string& file);
    core::ref_ptr<IMusic> LoadMusicFromDisk(const std::string& file);
    core::ref_ptr<IMusic> MusicFailure(const std::string& file);

    std::shared_ptr<mixer::Mixer> _mixer;
    bool _no_sound = false;
    int _sample_channels = 4;
    bool _music_in_memory = false;
    int _sound_volume = 100;
    int _music_volume = 100;
};

} // namespace ovra::kernel_impl

#pragma once

#include "core/referrable.h"
#include "kernel/audio.h"
#include "mixer/mixer.h"

#include <memory>

namespace ovra::kernel_impl {

// A sample decoded into the mixer. Without a sample (handle 0) the sound is silent: it keeps
// its defaults and hands out silent channels.
class CBassSound final : public ISound, public core::referrable {
public:
    CBassSound() = default;
    CBassSound(std::shared_ptr<mixer::Mixer> mixer, mixer::Handle sample);
    ~CBassSound() override;
    OVRA_REFERRABLE_IMPL

    void SetMaxChannels(int channels) override;
    int GetMaxChannels() override;
    void SetDefaults(int volume, int pan, float speed) override;
    int GetDefaultVolume() override { return _volume; }
    int GetDefaultPan() override { return _pan; }
    float GetDefaultSpeed() override { return _speed; }
    void Play(int volume, int pan, float speed, bool override) override;
    core::ref_ptr<IChannel> PlayChannel(int volume, bool loop, int pan, float speed,
                                        bool override) override;

private:
    // Starts a playback of the sample; 0 when none is free (or there is no sample).
    mixer::Handle Start(int volume, bool loop, int pan, float speed, bool override);

    std::shared_ptr<mixer::Mixer> _mixer;
    mixer::Handle _sample = 0;
    int _volume = 100;
    int _pan = 0;
    float _speed = 1.0f;
};

} // namespace ovra::kernel_impl

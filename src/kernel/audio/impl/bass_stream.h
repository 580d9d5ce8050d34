#pragma once

#include "channel_lease.h"
#include "core/ref_ptr.h"
#include "core/referrable.h"
#include "kernel/audio.h"
#include "kernel/data_streams.h"
#include "mixer/mixer.h"

#include <memory>

namespace ovra::kernel_impl {

// Music with one playback in the mixer: a decoded stream or a tracker module. The channels it
// hands out share that playback and one lease, so the music stops when the music object goes
// or when the last of its channels is released. Without a handle the music is silent.
class CMixerMusic : public IMusic, public core::referrable {
public:
    CMixerMusic() = default;
    CMixerMusic(std::shared_ptr<mixer::Mixer> mixer, mixer::Handle stream);
    ~CMixerMusic() override;
    OVRA_REFERRABLE_IMPL

    void SetDefaultVolume(int volume) override;
    int GetDefaultVolume() override { return _volume; }
    void Play(int volume, bool restart) override;
    core::ref_ptr<IChannel> PlayChannel(int volume, bool loop, bool restart) override;

protected:
    // Takes the music out of the mixer; the playback stops.
    void Free();

private:
    void Start(int volume, bool loop, bool restart);

    std::shared_ptr<mixer::Mixer> _mixer;
    mixer::Handle _stream = 0;
    int _volume = 100;
    std::weak_ptr<ChannelLease> _lease;
};

// A stream; when it plays from memory it keeps the data for as long as it lives.
class CBassStream final : public CMixerMusic {
public:
    CBassStream(std::shared_ptr<mixer::Mixer> mixer, mixer::Handle stream,
                core::ref_ptr<IReadData> data);
    ~CBassStream() override;

private:
    core::ref_ptr<IReadData> _data;
};

// A tracker module, played like a stream; also the silent music object.
class CBassMusic final : public CMixerMusic {
public:
    using CMixerMusic::CMixerMusic;
};

} // namespace ovra::kernel_impl

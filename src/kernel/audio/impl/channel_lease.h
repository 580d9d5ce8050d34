#pragma once

#include "mixer/mixer.h"

#include <memory>

namespace ovra::kernel_impl {

// Keeps one mixer channel playing for its holders: the channel stops when the last holder
// lets go. The channels of one stream share a lease, so music plays on while anyone holds it.
class ChannelLease {
public:
    ChannelLease(std::shared_ptr<mixer::Mixer> mixer, mixer::Handle channel)
        : _mixer(std::move(mixer)), _channel(channel)
    {
    }
    ~ChannelLease() { _mixer->Stop(_channel); }
    ChannelLease(const ChannelLease&) = delete;
    ChannelLease& operator=(const ChannelLease&) = delete;

    mixer::Mixer& Mixer() const { return *_mixer; }
    mixer::Handle Channel() const { return _channel; }

private:
    std::shared_ptr<mixer::Mixer> _mixer;
    mixer::Handle _channel;
};

} // namespace ovra::kernel_impl

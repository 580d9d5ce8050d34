#pragma once

#include "channel_lease.h"
#include "core/referrable.h"
#include "kernel/audio.h"

#include <memory>

namespace ovra::kernel_impl {

// One playback handed to a holder. Without a lease the channel is silent and every call does
// nothing; getters then answer 0, or 1.0 for the speed.
class CBassChannel final : public IChannel, public core::referrable {
public:
    explicit CBassChannel(std::shared_ptr<ChannelLease> lease = nullptr);
    OVRA_REFERRABLE_IMPL

    void SetVolume(int volume) override;
    void SetPan(int pan) override;
    void SetSpeed(float speed) override;
    int GetVolume() override;
    int GetPan() override;
    float GetSpeed() override;
    float GetPosition() override;
    void SetPosition(float seconds) override;
    void Pause() override;
    void Resume() override;
    void Stop() override;
    bool IsActive() override;
    bool IsPlaying() override;
    void Slide(float seconds, int volume, int pan, float speed) override;
    bool IsSliding() override;

private:
    float Attribute(mixer::Attribute attribute) const;

    // Runs the action on the playback; a silent channel has none.
    template <class Action>
    void WithChannel(Action&& action) const
    {
        if (_lease)
            action(_lease->Mixer(), _lease->Channel());
    }

    std::shared_ptr<ChannelLease> _lease;
};

} // namespace ovra::kernel_impl

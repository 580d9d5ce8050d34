/*
 * Carries out the IChannel calls on one mixer channel held through a shared ChannelLease, turning
 * engine units into mixer attributes. Each call goes through WithChannel, so a channel without a
 * lease does nothing and its getters keep their starting values. Volume and pan are hundredths
 * mapped to levels, and speed is a factor of the channel's default rate. Slide starts timed
 * changes for the attributes whose values are in range.
 */
#include "bass_channel.h"

#include "audio_units.h"
#include "core/float_utils.h"

namespace ovra::kernel_impl {

using mixer::Attribute;
using mixer::ChannelState;
namespace units = audio_units;

CBassChannel::CBassChannel(std::shared_ptr<ChannelLease> lease) : _lease(std::move(lease)) {}

float CBassChannel::Attribute(mixer::Attribute attribute) const
{
    float value = 0;
    // On a silent channel value stays 0.
    WithChannel([&](auto& mix, auto channel) { mix.GetAttribute(channel, attribute, value); });
    return value;
}

void CBassChannel::SetVolume(int volume)
{
    WithChannel([&](auto& mix, auto channel) {
        // A volume of 50 sets level 0.5.
        mix.SetAttribute(channel, Attribute::volume, units::ToLevel(volume));
    });
}

void CBassChannel::SetPan(int pan)
{
    WithChannel([&](auto& mix, auto channel) {
        mix.SetAttribute(channel, Attribute::pan, units::ToLevel(pan));
    });
}

void CBassChannel::SetSpeed(float speed)
{
    WithChannel([&](auto& mix, auto channel) {
        // Speed 2.0 on a channel whose default rate is 44100 Hz sets 88200 Hz.
        mix.SetAttribute(channel, Attribute::rate, speed * mix.DefaultRate(channel));
    });
}

// Rounded, so that a volume or pan reads back as it was set.
int CBassChannel::GetVolume() { return units::FromLevel(Attribute(Attribute::volume)); }
int CBassChannel::GetPan() { return units::FromLevel(Attribute(Attribute::pan)); }

float CBassChannel::GetSpeed()
{
    float speed = 1.0f;
    WithChannel([&](auto& mix, auto channel) {
        const float base = mix.DefaultRate(channel);
        // A zero default rate would divide by zero, so the speed then stays 1.0.
        if (base != 0)
            speed = Attribute(Attribute::rate) / base;
    });
    return speed;
}

float CBassChannel::GetPosition()
{
    float seconds = 0;
    WithChannel([&](auto& mix, auto channel) { seconds = float(mix.GetPosition(channel)); });
    return seconds;
}

void CBassChannel::SetPosition(float seconds)
{
    WithChannel([&](auto& mix, auto channel) { mix.SetPosition(channel, seconds); });
}

void CBassChannel::Pause()
{
    WithChannel([&](auto& mix, auto channel) { mix.Pause(channel); });
}

void CBassChannel::Resume()
{
    // Playing without a restart continues from the paused position.
    WithChannel([&](auto& mix, auto channel) { mix.Play(channel, false); });
}

void CBassChannel::Stop()
{
    WithChannel([&](auto& mix, auto channel) { mix.Stop(channel); });
}

bool CBassChannel::IsActive()
{
    bool active = false;
    // A paused channel still counts as active; only a stopped one does not.
    WithChannel([&](auto& mix, auto channel) { active = mix.State(channel) != ChannelState::stopped; });
    return active;
}

bool CBassChannel::IsPlaying()
{
    bool playing = false;
    WithChannel([&](auto& mix, auto channel) { playing = mix.State(channel) == ChannelState::playing; });
    return playing;
}

void CBassChannel::Slide(float seconds, int volume, int pan, float speed)
{
    // Times and speeds may come from data: not a number counts as 0, the rest is held to int.
    const int milliseconds = core::saturate_to_int(seconds * 1000.0f);
    WithChannel([&](auto& mix, auto channel) {
        // -100 fades out and then stops the playback.
        if ((volume >= 0 && volume <= 100) || volume == -100)
            mix.Slide(channel, Attribute::volume, volume == -100 ? -1.0f : units::ToLevel(volume),
                      milliseconds);
        // A speed of 0 or less leaves the rate unchanged; otherwise the target rate is rounded to
        // whole Hz, so 1.5 at 44100 Hz gives 66150.
        if (speed > 0)
            mix.Slide(channel, Attribute::rate,
                      static_cast<float>(core::saturate_to_int(speed * mix.DefaultRate(channel))),
                      milliseconds);
        // A pan outside -100..100 leaves the pan unchanged.
        if (pan >= -100 && pan <= 100)
            mix.Slide(channel, Attribute::pan, units::ToLevel(pan), milliseconds);
    });
}

bool CBassChannel::IsSliding()
{
    bool sliding = false;
    WithChannel([&](auto& mix, auto channel) {
        // True when any one of the three attributes is still sliding.
        for (auto attribute : {Attribute::volume, Attribute::pan, Attribute::rate})
            sliding = sliding || mix.IsSliding(channel, attribute);
    });
    return sliding;
}

} // namespace ovra::kernel_impl

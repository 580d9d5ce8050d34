/*
 * Wraps one mixer sample as an engine sound with default volume, pan and speed. Start takes a free
 * playback of the sample, sets its rate, volume, pan and loop from the arguments, with the
 * defaults filling in where asked, and starts it from the beginning. Play discards the playback,
 * while PlayChannel wraps it in a channel that holds a lease on it.
 */
#include "bass_sound.h"

#include "audio_units.h"
#include "bass_channel.h"

namespace ovra::kernel_impl {

using mixer::Attribute;
namespace units = audio_units;

CBassSound::CBassSound(std::shared_ptr<mixer::Mixer> mixer, mixer::Handle sample)
    : _mixer(std::move(mixer)), _sample(sample)
{
}

CBassSound::~CBassSound()
{
    // A silent sound has sample 0 and may have no mixer, so nothing is freed.
    if (_sample)
        _mixer->FreeSample(_sample);
}

void CBassSound::SetMaxChannels(int channels)
{
    if (_sample)
        _mixer->SetSampleMaxPlaybacks(_sample, channels);
}

// A silent sound reports 0 playbacks.
int CBassSound::GetMaxChannels() { return _sample ? _mixer->GetSampleMaxPlaybacks(_sample) : 0; }

void CBassSound::SetDefaults(int volume, int pan, float speed)
{
    // The defaults go through the same rules as the channel values, so -200 volume stores 100 and
    // a pan of 150 stores 100.
    _volume = units::DefaultVolume(volume);
    _pan = units::DefaultPan(pan);
    _speed = units::DefaultSpeed(speed);
}

mixer::Handle CBassSound::Start(int volume, bool loop, int pan, float speed, bool override)
{
    if (!_sample)
        return 0;
    // override is passed to the mixer to choose whether a busy sample may take over a playback; a
    // 0 handle means none was given.
    const mixer::Handle channel = _mixer->SampleChannel(_sample, override);
    if (!channel)
        return 0;
    // A default marker in any argument takes the sound's stored value, so
    // Play(audio_default_volume, ...) plays at _volume.
    volume = units::Or(volume, audio_default_volume, _volume);
    pan = units::Or(pan, audio_default_pan, _pan);
    speed = units::Or(speed, audio_default_speed, _speed);
    // Speed is a factor of the channel's default rate, set before the playback starts.
    _mixer->SetAttribute(channel, Attribute::rate, speed * _mixer->DefaultRate(channel));
    _mixer->SetAttribute(channel, Attribute::volume, units::ToLevel(volume));
    _mixer->SetAttribute(channel, Attribute::pan, units::ToLevel(pan));
    _mixer->SetLoop(channel, loop);
    // true makes the playback start from the beginning.
    _mixer->Play(channel, true);
    return channel;
}

void CBassSound::Play(int volume, int pan, float speed, bool override)
{
    Start(volume, false, pan, speed, override);
}

core::ref_ptr<IChannel> CBassSound::PlayChannel(int volume, bool loop, int pan, float speed,
                                                bool override)
{
    const mixer::Handle channel = Start(volume, loop, pan, speed, override);
    if (!channel)
        return core::ref_ptr<IChannel>(new CBassChannel());
    return core::ref_ptr<IChannel>(new CBassChannel(std::make_shared<ChannelLease>(_mixer, channel)));
}

} // namespace ovra::kernel_impl

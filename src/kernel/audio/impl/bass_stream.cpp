/*
 * Wraps one mixer stream as engine music, and CBassStream also keeps the file data that a memory
 * stream reads from. Start resets rate and pan, sets looping and the volume, and plays with or
 * without a restart. All channels handed out for one music share a single ChannelLease through a
 * weak pointer, so they control the same stream. Free releases the stream once, which lets both
 * destructors call it.
 */
#include "bass_stream.h"

#include "audio_units.h"
#include "bass_channel.h"

namespace ovra::kernel_impl {

using mixer::Attribute;
namespace units = audio_units;

namespace {
// Replaying music without a restart while its volume slides moves it slowly to the new volume
// instead of cutting the slide short.
constexpr int replay_slide_ms = 100000;
} // namespace

CMixerMusic::CMixerMusic(std::shared_ptr<mixer::Mixer> mixer, mixer::Handle stream)
    : _mixer(std::move(mixer)), _stream(stream)
{
}

CMixerMusic::~CMixerMusic() { Free(); }

void CMixerMusic::Free()
{
    if (_stream)
        _mixer->FreeStream(_stream);
    // Zeroing the handle makes a second Free do nothing, since ~CBassStream and then ~CMixerMusic
    // both call it.
    _stream = 0;
}

void CMixerMusic::SetDefaultVolume(int volume) { _volume = units::DefaultVolume(volume); }

void CMixerMusic::Start(int volume, bool loop, bool restart)
{
    if (!_stream)
        return;
    // audio_default_volume takes the music's stored default, so with _volume 80 the level is 0.8.
    const float level = units::ToLevel(units::Or(volume, audio_default_volume, _volume));
    // The slide state is read before the attributes change, so a fade in progress is still seen.
    const bool sliding = _mixer->IsSliding(_stream, Attribute::volume);
    // Rate and pan go back to the stream's own values on every start.
    _mixer->SetAttribute(_stream, Attribute::rate, _mixer->DefaultRate(_stream));
    _mixer->SetAttribute(_stream, Attribute::pan, 0.0f);
    _mixer->SetLoop(_stream, loop);
    // Without a restart, a slide in progress is turned into a slow slide to the new level instead
    // of a jump.
    if (!restart && sliding)
        _mixer->Slide(_stream, Attribute::volume, level, replay_slide_ms);
    else
        _mixer->SetAttribute(_stream, Attribute::volume, level);
    _mixer->Play(_stream, restart);
}

void CMixerMusic::Play(int volume, bool restart) { Start(volume, false, restart); }

core::ref_ptr<IChannel> CMixerMusic::PlayChannel(int volume, bool loop, bool restart)
{
    // Music without a stream hands out a silent channel and does not start anything.
    if (!_stream)
        return core::ref_ptr<IChannel>(new CBassChannel());
    Start(volume, loop, restart);
    // The lease is reused while any earlier channel still holds it; a new one is made only when
    // every earlier channel has gone.
    std::shared_ptr<ChannelLease> lease = _lease.lock();
    if (!lease) {
        lease = std::make_shared<ChannelLease>(_mixer, _stream);
        _lease = lease;
    }
    return core::ref_ptr<IChannel>(new CBassChannel(lease));
}

// The data is kept for memory streams and is null for streams read from disk.
CBassStream::CBassStream(std::shared_ptr<mixer::Mixer> mixer, mixer::Handle stream,
                         core::ref_ptr<IReadData> data)
    : CMixerMusic(std::move(mixer), stream), _data(std::move(data))
{
}

// The stream reads from _data while it plays: free it before _data goes.
CBassStream::~CBassStream() { Free(); }

} // namespace ovra::kernel_impl

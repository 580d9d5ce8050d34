#pragma once

#include "mixer/byte_source.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace mixer {

// A sample, stream or channel. 0 is no object; a handle carries a generation, so a freed or
// reused object never answers to an old handle.
using Handle = uint32_t;

enum class Error : int {
    none = 0,
    init = 1,      // the output device could not be opened
    handle = 2,    // the handle is stale or of the wrong kind
    no_voice = 3,  // every playback of the sample is busy and none may be taken over
    memory = 4,    // the data could not be read or held
    format = 41,   // the data is not in a format this decoder reads
};

// Where a voice's level comes from; each group has a global volume.
enum class Group { sample, stream, module };

enum class Attribute { volume, pan, rate };

enum class ChannelState { stopped, playing, paused };

enum class OutputMode {
    device,  // plays through SDL's audio output on its audio thread
    offline, // the caller pulls mixed audio with Render
};

class Mixer {
public:
    // Opens the output in device mode. A missing device, or SDL's dummy driver, leaves the
    // mixer without output (HasOutput false): it still works, and Render may be called.
    Mixer(int frequency, OutputMode mode);
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    bool HasOutput() const;
    int Frequency() const;
    const std::string& DeviceName() const;
    const std::string& DriverName() const;
    // Why a device-mode mixer has no output (SDL's reason where it gave one); empty otherwise.
    std::string OutputFailure() const;
    // The failure of the last call that failed on this mixer.
    Error LastError() const;

    // Output control. Paused output renders silence and moves nothing on.
    void Start();
    void Pause();
    bool IsRunning() const;

    // 0..1 per group.
    void SetGlobalVolume(Group group, float volume);
    float GetGlobalVolume(Group group) const;

    // Decodes the whole file (WAV, Ogg Vorbis, FLAC ...) into memory.
    Handle LoadSample(const void* data, size_t size, int max_playbacks);
    bool FreeSample(Handle sample);
    bool SetSampleMaxPlaybacks(Handle sample, int max_playbacks);
    int GetSampleMaxPlaybacks(Handle sample) const;
    // A stopped playback of the sample. With take_over, when every playback is busy, the one
    // that has played longest is taken; without it that case fails with Error::no_voice.
    Handle SampleChannel(Handle sample, bool take_over);

    // A stream decoded while it plays, a little ahead of it and never by the audio thread; the
    // stream's handle is its channel. The name is for warnings.
    Handle CreateStream(std::unique_ptr<ByteSource> source, std::string name = {});
    // A tracker module, played like a stream; Error::format when the data is not a module.
    Handle CreateModule(std::unique_ptr<ByteSource> source, std::string name = {});
    // Once it returns, the stream no longer reads its source.
    bool FreeStream(Handle stream);

    // Channels.
    bool Play(Handle channel, bool restart);
    bool Pause(Handle channel);
    bool Stop(Handle channel);
    ChannelState State(Handle channel) const;
    bool SetLoop(Handle channel, bool loop);
    // Volume 0..1, pan -1..1, rate in Hz of the source.
    bool SetAttribute(Handle channel, Attribute attribute, float value);
    bool GetAttribute(Handle channel, Attribute attribute, float& value) const;
    // Linear slide over the time; a volume target below 0 fades to silence, then stops.
    bool Slide(Handle channel, Attribute attribute, float target, int milliseconds);
    bool IsSliding(Handle channel, Attribute attribute) const;
    // The source's own rate in Hz; 0 for a stale handle.
    float DefaultRate(Handle channel) const;
    double GetPosition(Handle channel) const;
    bool SetPosition(Handle channel, double seconds);
    // Channels playing or paused, of every kind: one that was stopped, or that ended or faded
    // out to its stop, no longer counts.
    int LiveChannelCount() const;

    // Faults found while playing (a stream whose data gives nothing where it should: the
    // playback ends) go to the handler, on a thread that calls into the mixer, never while the
    // mixer is locked.
    void SetWarningHandler(std::function<void(const std::string&)> handler);

    // Mixes the next frames as interleaved stereo floats in -1..1, decoding what the streams
    // need on the calling thread first. For offline mode and a mixer without output; with an
    // output, SDL's audio thread mixes on its own.
    void Render(float* stereo, size_t frames);

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace mixer

/*
 * Implements the Mixer's public calls on top of a private Impl that keeps samples, voices, stream
 * queues and group volumes behind one mutex. Sample playbacks and streams are both Voices in one
 * handle table. A sample entry keeps the handles of its voices, and each stream voice is paired
 * with a ChunkQueue that a Feeder fills from a decoder. Mixing runs either on SDL's audio thread
 * through SdlOutput or, with no device, inside Render, which has the feeder decode first. Lookups
 * and loads record an Error code that LastError reads, and decoding warnings reach the warning
 * handler outside the lock.
 */
#include "mixer/mixer.h"

#include "decoder.h"
#include "feeder.h"
#include "handle_table.h"
#include "sdl_output.h"
#include "stream_source.h"
#include "voice.h"

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <mutex>

namespace mixer {

// A loaded sample and the voices playing it. Not file-local: Mixer::Impl, whose linkage is
// the mixer's, holds a table of them.
struct SampleEntry {
    std::shared_ptr<const SampleData> data;
    // Every place the mixer sets this raises it to at least 1. SampleChannel creates new voices
    // only while fewer than this many exist.
    int max_playbacks = 1;
    // Each handle here is a live voice. TrimPlaybacks pops handles as it removes them, and
    // SampleChannel writes a reissued handle back in place.
    std::vector<Handle> voices;
};

namespace {

// Rendering for a caller decodes what the streams need first; a slice is short enough that
// their queues hold it at any sensible rate.
constexpr size_t render_slice_frames = 1024;

// The group's value is used directly as the index into the three-entry group_volumes.
size_t GroupIndex(Group group) { return static_cast<size_t>(group); }

} // namespace

struct Mixer::Impl {
    int frequency;
    // Guards the state below. Mix takes it on the audio thread and every public call takes it on
    // the caller's. It is mutable so that const calls can lock.
    mutable std::mutex lock;
    std::mutex output_control; // never taken by the audio thread
    // Const lookups write it too, which is why it is mutable.
    mutable Error error = Error::none;
    // While false, Mix leaves the zeroed buffer as it is and advances no voice.
    bool running = true;
    // Each factor is held to 0..1 by SetGlobalVolume and passed to every voice of that group as it
    // mixes.
    std::array<float, 3> group_volumes{1, 1, 1};
    HandleTable<SampleEntry> samples;
    HandleTable<Voice> voices;
    // Maps each stream voice's handle to its feed's queue, so FreeStream can tell the feeder which
    // feed to drop.
    std::map<Handle, std::shared_ptr<ChunkQueue>> stream_queues;
    std::function<void(const std::string&)> warning_handler;
    std::unique_ptr<Feeder> feeder;    // stops decoding before the voices go
    std::unique_ptr<SdlOutput> output; // last: closed first, before anything it mixes goes

    explicit Impl(int rate) : frequency(rate) {}

    // Callers hold `lock`. Every lookup overwrites `error` with either handle or none.
    Voice* FindVoice(Handle channel) const
    {
        Voice* voice = voices.Get(channel);
        error = voice ? Error::none : Error::handle;
        return voice;
    }

    // Runs the action on the channel's voice under the lock; false for a stale handle.
    template <class Action>
    bool WithVoice(Handle channel, Action&& action) const
    {
        bool found = false;
        {
            std::lock_guard guard(lock);
            Voice* voice = FindVoice(channel);
            if (voice)
                action(*voice);
            found = voice != nullptr;
        }
        // Warnings are reported only after the guard is released, because ReportWarnings takes
        // `lock` again to read the handler and std::mutex is not recursive.
        ReportWarnings();
        return found;
    }

    SampleEntry* FindSample(Handle sample) const
    {
        SampleEntry* entry = samples.Get(sample);
        error = entry ? Error::none : Error::handle;
        return entry;
    }

    // Drops the sample's playbacks beyond its limit.
    void TrimPlaybacks(SampleEntry& entry)
    {
        // Voices go from the back of the list, where SampleChannel appends new ones. The caller
        // holds `lock`.
        while (static_cast<int>(entry.voices.size()) > entry.max_playbacks) {
            voices.Remove(entry.voices.back());
            entry.voices.pop_back();
        }
    }

    // SDL holds its device lock while it calls Render, which takes `lock`: the device is only
    // ever told to pause or play with `lock` released. `output_control` keeps the flag and the
    // device in step when two threads pause and start at once.
    void SetRunning(bool run)
    {
        std::lock_guard control(output_control);
        {
            std::lock_guard guard(lock);
            running = run;
        }
        if (output)
            output->SetPaused(!run);
    }

    // The voice is registered under the lock, and the feed goes to the feeder only after that
    // succeeds, so the feeder never gets a feed without a voice. Passing sample 0 marks the voice
    // as a stream for FreeStream.
    Handle AddStream(std::unique_ptr<Decoder> decoder, Group group, std::string name)
    {
        auto feed = std::make_shared<StreamFeed>(std::move(decoder), std::move(name));
        std::shared_ptr<ChunkQueue> queue = feed->Queue();
        Handle handle = 0;
        {
            std::lock_guard guard(lock);
            handle = voices.Add(std::make_unique<Voice>(
                std::make_unique<StreamSource>(queue, feed->Rate()), group, 0));
            // Add returns 0 only when the table has no free slot.
            error = handle ? Error::none : Error::memory;
            if (handle)
                stream_queues[handle] = queue;
        }
        // The feeder is handed the feed outside `lock`.
        if (handle)
            feeder->Add(std::move(feed));
        return handle;
    }

    // Mixes what is ready; the whole of what SDL's audio thread does.
    void Mix(float* stereo, size_t frames)
    {
        // The buffer is zeroed before the lock is taken, so a paused mixer still hands out
        // silence. Each voice adds into it.
        std::fill(stereo, stereo + 2 * frames, 0.0f);
        std::lock_guard guard(lock);
        if (!running)
            return;
        voices.ForEach([&](Voice& voice) {
            voice.Mix(stereo, frames, frequency, group_volumes[GroupIndex(voice.GetGroup())]);
        });
        // The voices' sum can go past full scale, so each sample is held to the range -1..1.
        for (size_t i = 0; i < 2 * frames; ++i)
            stereo[i] = std::clamp(stereo[i], -1.0f, 1.0f);
    }

    // Passes on what went wrong while decoding, on the caller's thread and outside the lock.
    void ReportWarnings() const
    {
        // The handler is copied under the lock and called outside it. A handler that calls back
        // into the mixer therefore does not block on `lock`.
        const std::vector<std::string> warnings = feeder->TakeWarnings();
        if (warnings.empty())
            return;
        std::function<void(const std::string&)> handler;
        {
            std::lock_guard guard(lock);
            handler = warning_handler;
        }
        for (const std::string& warning : warnings)
            if (handler)
                handler(warning);
    }
};

// A frequency below 1 is raised to 1. The render lambda keeps a raw Impl pointer, which stays
// valid because the destructor drops the output first.
Mixer::Mixer(int frequency, OutputMode mode) : _impl(std::make_unique<Impl>(std::max(frequency, 1)))
{
    if (mode == OutputMode::device)
        _impl->output = std::make_unique<SdlOutput>(
            _impl->frequency, [impl = _impl.get()](float* stereo, size_t frames) { impl->Mix(stereo, frames); });
    const bool playing_on_its_own = _impl->output && _impl->output->IsOpen();
    // Error::init is set only when a device was asked for and none opened.
    if (mode == OutputMode::device && !playing_on_its_own)
        _impl->error = Error::init;
    // With an output the streams are decoded ahead on a thread of their own; otherwise Render
    // decodes them on the caller's thread.
    _impl->feeder = std::make_unique<Feeder>(playing_on_its_own);
}

Mixer::~Mixer()
{
    // The audio thread must stop mixing, and the decoding thread stop filling, before the
    // voices go.
    _impl->output.reset();
    _impl->feeder.reset();
}

bool Mixer::HasOutput() const { return _impl->output && _impl->output->IsOpen(); }
int Mixer::Frequency() const { return _impl->frequency; }

// The static empty string gives callers a reference that stays valid when there is no output.
const std::string& Mixer::DeviceName() const
{
    static const std::string none;
    return _impl->output ? _impl->output->DeviceName() : none;
}

const std::string& Mixer::DriverName() const
{
    static const std::string none;
    return _impl->output ? _impl->output->DriverName() : none;
}

std::string Mixer::OutputFailure() const
{
    return _impl->output ? _impl->output->Failure() : std::string();
}

// Returns the code left by whichever call last set it, from any thread.
Error Mixer::LastError() const
{
    std::lock_guard guard(_impl->lock);
    return _impl->error;
}

void Mixer::Start() { _impl->SetRunning(true); }

void Mixer::Pause() { _impl->SetRunning(false); }

bool Mixer::IsRunning() const
{
    std::lock_guard guard(_impl->lock);
    return _impl->running;
}

void Mixer::SetGlobalVolume(Group group, float volume)
{
    std::lock_guard guard(_impl->lock);
    // Out-of-range volumes are clamped: for example, 1.5 is stored as 1 and -0.2 as 0.
    _impl->group_volumes[GroupIndex(group)] = std::clamp(volume, 0.0f, 1.0f);
}

float Mixer::GetGlobalVolume(Group group) const
{
    std::lock_guard guard(_impl->lock);
    return _impl->group_volumes[GroupIndex(group)];
}

Handle Mixer::LoadSample(const void* data, size_t size, int max_playbacks)
{
    // Decoding runs outside the lock: it may take a while and touches no shared state.
    Error error = Error::memory;
    std::shared_ptr<const SampleData> decoded;
    if (data && size > 0) {
        auto decoder = OpenSoundDecoder(
            std::make_unique<MemorySource>(data, static_cast<int64_t>(size)), error);
        if (decoder)
            decoded = DecodeWhole(*decoder);
    }
    std::lock_guard guard(_impl->lock);
    if (!decoded) {
        _impl->error = error;
        return 0;
    }
    auto entry = std::make_unique<SampleEntry>();
    entry->data = std::move(decoded);
    entry->max_playbacks = std::max(max_playbacks, 1);
    Handle handle = _impl->samples.Add(std::move(entry));
    _impl->error = handle ? Error::none : Error::memory;
    return handle;
}

// All of the sample's voices are removed before the sample itself, so every handle to its
// playbacks goes stale.
bool Mixer::FreeSample(Handle sample)
{
    std::lock_guard guard(_impl->lock);
    SampleEntry* entry = _impl->FindSample(sample);
    if (!entry)
        return false;
    for (Handle voice : entry->voices)
        _impl->voices.Remove(voice);
    return _impl->samples.Remove(sample);
}

bool Mixer::SetSampleMaxPlaybacks(Handle sample, int max_playbacks)
{
    std::lock_guard guard(_impl->lock);
    SampleEntry* entry = _impl->FindSample(sample);
    if (!entry)
        return false;
    entry->max_playbacks = std::max(max_playbacks, 1);
    // Lowering the limit stops voices at once. For example, with four voices and a new limit of 2,
    // the last two are removed.
    _impl->TrimPlaybacks(*entry);
    return true;
}

int Mixer::GetSampleMaxPlaybacks(Handle sample) const
{
    std::lock_guard guard(_impl->lock);
    const SampleEntry* entry = _impl->FindSample(sample);
    return entry ? entry->max_playbacks : 0;
}

// Picks a voice in this order: the first stopped voice, then a new voice while under the limit,
// then, with take_over, the voice that has played the most frames. If none applies, it reports
// no_voice. For example, with a limit of 2, both voices playing and take_over false, it returns 0.
Handle Mixer::SampleChannel(Handle sample, bool take_over)
{
    std::lock_guard guard(_impl->lock);
    SampleEntry* entry = _impl->FindSample(sample);
    if (!entry)
        return 0;
    // A playback that is not busy is reused under a new handle, so old holders lose it.
    Handle* chosen = nullptr;
    for (Handle& handle : entry->voices)
        if (_impl->voices.Get(handle)->State() == ChannelState::stopped) {
            chosen = &handle;
            break;
        }
    if (!chosen && static_cast<int>(entry->voices.size()) < entry->max_playbacks) {
        // The new voice carries the sample's handle, which is how FreeStream tells it from a
        // stream.
        Handle handle = _impl->voices.Add(std::make_unique<Voice>(
            std::make_unique<SampleSource>(entry->data), Group::sample, sample));
        if (!handle) {
            _impl->error = Error::memory;
            return 0;
        }
        entry->voices.push_back(handle);
        return handle;
    }
    if (!chosen && take_over) {
        // The list holds at least max_playbacks handles here, and that is at least 1, so
        // max_element always finds one.
        chosen = &*std::max_element(entry->voices.begin(), entry->voices.end(),
                                    [&](Handle a, Handle b) {
                                        return _impl->voices.Get(a)->PlayedFrames() <
                                               _impl->voices.Get(b)->PlayedFrames();
                                    });
    }
    if (!chosen) {
        _impl->error = Error::no_voice;
        return 0;
    }
    *chosen = _impl->voices.Reissue(*chosen);
    _impl->voices.Get(*chosen)->Reset();
    return *chosen;
}

Handle Mixer::CreateStream(std::unique_ptr<ByteSource> source, std::string name)
{
    Error error = Error::memory;
    // The decoder is opened on the caller's thread before any lock is taken.
    auto decoder = OpenSoundDecoder(std::move(source), error);
    if (!decoder) {
        std::lock_guard guard(_impl->lock);
        _impl->error = error;
        return 0;
    }
    return _impl->AddStream(std::move(decoder), Group::stream, std::move(name));
}

Handle Mixer::CreateModule(std::unique_ptr<ByteSource> source, std::string name)
{
    Error error = Error::memory;
    std::unique_ptr<Decoder> decoder;
    // A null source is never read and is reported as Error::memory. The module is rendered at the
    // mixer's frequency.
    if (source)
        decoder = OpenModuleDecoder(*source, _impl->frequency, error);
    if (!decoder) {
        std::lock_guard guard(_impl->lock);
        _impl->error = error;
        return 0;
    }
    return _impl->AddStream(std::move(decoder), Group::module, std::move(name));
}

bool Mixer::FreeStream(Handle stream)
{
    std::shared_ptr<ChunkQueue> queue;
    {
        std::lock_guard guard(_impl->lock);
        Voice* voice = _impl->FindVoice(stream);
        // A voice with a nonzero sample handle is a sample playback, so it is refused as a stale
        // handle.
        if (!voice || voice->Sample() != 0) {
            _impl->error = Error::handle;
            return false;
        }
        _impl->voices.Remove(stream);
        // AddStream gives each stream voice an entry in stream_queues, so the lookup finds one.
        auto found = _impl->stream_queues.find(stream);
        queue = std::move(found->second);
        _impl->stream_queues.erase(found);
    }
    // Once this returns the stream reads no more of its bytes, which its owner may then free.
    _impl->feeder->Remove(queue);
    return true;
}

bool Mixer::Play(Handle channel, bool restart)
{
    const bool found = _impl->WithVoice(channel, [&](Voice& voice) { voice.Play(restart); });
    // The feeder is woken outside the lock, whether or not the handle was found.
    _impl->feeder->Wake();
    return found;
}

bool Mixer::Pause(Handle channel)
{
    return _impl->WithVoice(channel, [&](Voice& voice) { voice.Pause(); });
}

bool Mixer::Stop(Handle channel)
{
    return _impl->WithVoice(channel, [&](Voice& voice) { voice.Stop(); });
}

ChannelState Mixer::State(Handle channel) const
{
    ChannelState state = ChannelState::stopped;
    // A stale handle reports stopped, with Error::handle left in LastError.
    _impl->WithVoice(channel, [&](const Voice& voice) { state = voice.State(); });
    return state;
}

bool Mixer::SetLoop(Handle channel, bool loop)
{
    return _impl->WithVoice(channel, [&](Voice& voice) { voice.SetLoop(loop); });
}

bool Mixer::SetAttribute(Handle channel, Attribute attribute, float value)
{
    return _impl->WithVoice(channel, [&](Voice& voice) { voice.Set(attribute, value); });
}

bool Mixer::GetAttribute(Handle channel, Attribute attribute, float& value) const
{
    // For a stale handle, `value` is left untouched.
    return _impl->WithVoice(channel, [&](const Voice& voice) { value = voice.Get(attribute); });
}

bool Mixer::Slide(Handle channel, Attribute attribute, float target, int milliseconds)
{
    return _impl->WithVoice(channel, [&](Voice& voice) { voice.StartSlide(attribute, target, milliseconds, _impl->frequency); });
}

bool Mixer::IsSliding(Handle channel, Attribute attribute) const
{
    bool sliding = false;
    _impl->WithVoice(channel, [&](const Voice& voice) { sliding = voice.IsSliding(attribute); });
    return sliding;
}

float Mixer::DefaultRate(Handle channel) const
{
    float rate = 0;
    _impl->WithVoice(channel, [&](const Voice& voice) { rate = voice.DefaultRate(); });
    return rate;
}

double Mixer::GetPosition(Handle channel) const
{
    double seconds = 0;
    _impl->WithVoice(channel, [&](const Voice& voice) { seconds = voice.PositionSeconds(); });
    return seconds;
}

int Mixer::LiveChannelCount() const
{
    int count = 0;
    {
        std::lock_guard guard(_impl->lock);
        _impl->voices.ForEach([&](const Voice& voice) {
            // Voices of every group count, as long as their state is anything other than stopped.
            count += voice.State() != ChannelState::stopped ? 1 : 0;
        });
    }
    return count;
}

bool Mixer::SetPosition(Handle channel, double seconds)
{
    const bool found = _impl->WithVoice(channel, [&](Voice& voice) { voice.SetPositionSeconds(seconds); });
    _impl->feeder->Wake();
    return found;
}

void Mixer::SetWarningHandler(std::function<void(const std::string&)> handler)
{
    std::lock_guard guard(_impl->lock);
    _impl->warning_handler = std::move(handler);
}

void Mixer::Render(float* stereo, size_t frames)
{
    // Renders in slices of render_slice_frames, each preceded by FillAll. For example, 2500 frames
    // become slices of 1024, 1024 and 452, and the output pointer moves two floats per frame.
    for (size_t done = 0; done < frames; done += render_slice_frames) {
        _impl->feeder->FillAll();
        _impl->Mix(stereo + 2 * done, std::min(render_slice_frames, frames - done));
    }
    _impl->ReportWarnings();
}

} // namespace mixer

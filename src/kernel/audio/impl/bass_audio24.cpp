/*
 * Implements the engine's audio device on the mixer: it opens output, sets group volumes, and
 * loads sounds and music from the file system. When sound is off or no device opens, _mixer stays
 * null and _no_sound is set, so every load gives a silent object. Music is read whole into memory
 * when packed or when asked to be; otherwise it is opened from disk. Each music load tries a
 * module first and falls back to a stream only on a format error.
 */
#include "bass_audio24.h"

#include "audio_log.h"
#include "bass_sound.h"
#include "bass_stream.h"
#include "core/accessors.h"
#include "core/strings.h"
#include "kernel/file_system.h"
#include "kernel/log.h"

#include <algorithm>

namespace ovra::kernel_impl {

using mixer::Group;

namespace {

// Silent objects let callers use the result without checking for failure.
core::ref_ptr<ISound> SilentSound() { return core::ref_ptr<ISound>(new CBassSound()); }
core::ref_ptr<IMusic> SilentMusic() { return core::ref_ptr<IMusic>(new CBassMusic()); }

// The whole file through the file system (an archive entry or a disk file); null when there
// is nothing to read.
core::ref_ptr<IReadData> ReadWhole(const std::string& file)
{
    if (!kernel::file_system.IsValid())
        return nullptr;
    core::ref_ptr<IReadData> data = kernel::file_system->ReadFile(file.c_str());
    // An empty file or missing data counts the same as a read failure.
    if (!data || data->GetSize() <= 0 || !data->GetData())
        return nullptr;
    return data;
}

std::unique_ptr<mixer::ByteSource> ViewOf(const core::ref_ptr<IReadData>& data)
{
    // The view only points at the data, so the caller must keep data alive for as long as the
    // source is read.
    return std::make_unique<mixer::MemoryView>(data->GetData(), data->GetSize());
}

} // namespace

core::singleton_ref<IAudioManager> CreateAudio(const AudioCreateDesc& desc)
{
    return core::make_singleton<CBassAudio24, IAudioManager>(desc);
}

CBassAudio24::CBassAudio24(const AudioCreateDesc& desc, mixer::OutputMode output)
    : _sample_channels(desc._sample_channels), _music_in_memory(desc._music_in_memory)
{
    // Volumes are set after the output, so they reach the mixer when it exists; when silent they
    // are only stored.
    if (desc._sound)
        OpenOutput(desc, output);
    else
        _no_sound = true;
    SetSoundVolume(desc._sample_volume);
    SetMusicVolume(desc._music_volume);
}

void CBassAudio24::OpenOutput(const AudioCreateDesc& desc, mixer::OutputMode output)
{
    _mixer = std::make_shared<mixer::Mixer>(desc._frequency, output);
    _mixer->SetWarningHandler(audio_warning);
    // In offline mode the mixer is kept even though no device was opened, so Render can be driven
    // by hand.
    if (output == mixer::OutputMode::offline)
        return;
    if (!_mixer->HasOutput()) {
        audio_warning(core::format("Sound output could not be opened (%s), using no sound.",
                                   _mixer->OutputFailure().c_str()));
        // Without a device the mixer is dropped, so Mixer() answers null and later calls take the
        // silent paths.
        _mixer.reset();
        _no_sound = true;
        return;
    }
    if (kernel::log.IsValid()) {
        kernel::log->Print(4, true, "Sound device: Name %s Driver %s", _mixer->DeviceName().c_str(),
                           _mixer->DriverName().c_str());
        kernel::log->Print(4, false, "Sample rate: %ld\n", static_cast<long>(desc._frequency));
    }
}

// Objects still held elsewhere keep the mixer alive, but the output stops here.
CBassAudio24::~CBassAudio24()
{
    if (_mixer)
        _mixer->Pause();
}

void CBassAudio24::SetMusicVolume(int percent)
{
    // Clamped to 0..100, so 150 becomes 100 and plays at level 1.0.
    _music_volume = std::clamp(percent, 0, 100);
    if (_mixer) {
        // Music volume covers both streamed files and modules.
        _mixer->SetGlobalVolume(Group::stream, _music_volume / 100.0f);
        _mixer->SetGlobalVolume(Group::module, _music_volume / 100.0f);
    }
}

void CBassAudio24::SetSoundVolume(int percent)
{
    _sound_volume = std::clamp(percent, 0, 100);
    if (_mixer)
        _mixer->SetGlobalVolume(Group::sample, _sound_volume / 100.0f);
}

void CBassAudio24::Resume()
{
    if (_mixer)
        _mixer->Start();
}

void CBassAudio24::Pause()
{
    if (_mixer)
        _mixer->Pause();
}

void CBassAudio24::Restart()
{
    // A restart is a pause followed by a start of the whole output.
    Pause();
    Resume();
}

core::ref_ptr<ISound> CBassAudio24::LoadSound(const std::string& file)
{
    // When sound is off, no file is read.
    if (_no_sound)
        return SilentSound();
    if (file.empty()) {
        audio_warning("Fail load sound: empty file name.");
        return SilentSound();
    }
    core::ref_ptr<IReadData> data = ReadWhole(file);
    if (!data) {
        audio_warning(core::format("Fail load sound %s: io problem.", file.c_str()));
        return SilentSound();
    }
    // The mixer decodes the sample into its own memory; the file data goes with this call.
    const mixer::Handle sample = _mixer->LoadSample(
        data->GetData(), static_cast<size_t>(data->GetSize()), _sample_channels);
    if (!sample) {
        audio_warning(core::format("Fail load sound %s: error code %d.", file.c_str(),
                                   static_cast<int>(_mixer->LastError())));
        return SilentSound();
    }
    // The sound shares the mixer, so the mixer outlives the device as long as the sound is held.
    return core::ref_ptr<ISound>(new CBassSound(_mixer, sample));
}

core::ref_ptr<IMusic> CBassAudio24::LoadMusic(const std::string& file)
{
    if (_no_sound)
        return SilentMusic();
    if (file.empty()) {
        audio_warning("Fail load music: empty file name.");
        return SilentMusic();
    }
    const bool packed =
        kernel::file_system.IsValid() && kernel::file_system->IsPacked(file.c_str());
    // Packed entries can't be opened as disk files, so they are always read into memory.
    return packed || _music_in_memory ? LoadMusicFromMemory(file) : LoadMusicFromDisk(file);
}

core::ref_ptr<IMusic> CBassAudio24::LoadMusicFromMemory(const std::string& file)
{
    core::ref_ptr<IReadData> data = ReadWhole(file);
    if (!data) {
        audio_warning(core::format("Fail load music %s: io problem.", file.c_str()));
        return SilentMusic();
    }
    if (mixer::Handle module = _mixer->CreateModule(ViewOf(data), file))
        return core::ref_ptr<IMusic>(new CBassMusic(_mixer, module));
    // Only a format error means the data might still be a stream; any other error is reported at
    // once.
    if (_mixer->LastError() != mixer::Error::format)
        return MusicFailure(file);
    // The stream plays from the file's memory, which it keeps.
    if (mixer::Handle stream = _mixer->CreateStream(ViewOf(data), file))
        return core::ref_ptr<IMusic>(new CBassStream(_mixer, stream, data));
    return MusicFailure(file);
}

core::ref_ptr<IMusic> CBassAudio24::LoadMusicFromDisk(const std::string& file)
{
    // Existence is checked through the file system, while the mixer then opens the path itself.
    if (!kernel::file_system.IsValid() || !kernel::file_system->Exists(file.c_str())) {
        audio_warning(core::format("Fail load music %s: file is not exist.", file.c_str()));
        return SilentMusic();
    }
    // Each attempt opens a fresh file source, because the module attempt may have consumed the
    // first one.
    if (mixer::Handle module = _mixer->CreateModule(mixer::OpenFileSource(file.c_str()), file))
        return core::ref_ptr<IMusic>(new CBassMusic(_mixer, module));
    if (_mixer->LastError() != mixer::Error::format)
        return MusicFailure(file);
    if (mixer::Handle stream = _mixer->CreateStream(mixer::OpenFileSource(file.c_str()), file))
        return core::ref_ptr<IMusic>(new CBassStream(_mixer, stream, nullptr));
    return MusicFailure(file);
}

core::ref_ptr<IMusic> CBassAudio24::MusicFailure(const std::string& file)
{
    // The error code is the mixer's last error, read right after the failed call.
    audio_warning(core::format("Fail load music %s: error code %d.", file.c_str(),
                               static_cast<int>(_mixer->LastError())));
    return SilentMusic();
}

} // namespace ovra::kernel_impl

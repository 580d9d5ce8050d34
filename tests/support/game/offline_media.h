#pragma once

#include "engine_cells.h"

#include "kernel/audio/impl/bass_audio24.h"
#include "resources/caches/impl/sound_cache_impl.h"
#include "systems/media/impl/media_system_impl.h"

#include <string>
#include <vector>

// The audio device mixing offline, a sound cache and the media system in their cells for the
// life of the object, so that what a dialog plays by alias is heard in the mixed output. Needs
// the XML cache and the file system in their cells; writes its sounds into the current folder.
class OfflineMedia {
public:
    static constexpr int rate = 44100;

    OfflineMedia();
    OfflineMedia(const OfflineMedia&) = delete;
    OfflineMedia& operator=(const OfflineMedia&) = delete;

    // Each alias a square wave of the given length in seconds, at full amplitude.
    void LoadSounds(const std::vector<std::pair<std::string, float>>& sounds);
    // Plays the sounds queued since the last update, as the loop does once a frame.
    void Update() { _media.Update(); }
    // Mixes the next frames of the output as interleaved stereo.
    std::vector<float> Render(size_t frames);

    ovra::kernel_impl::CBassAudio24 audio;

private:
    scoped_cell<ovra::IAudio> _audio_cell{&audio};
    ovra::resources_impl::CSoundCache _sounds;
    scoped_cell<ovra::ISoundCache> _sounds_cell{&_sounds};
    ovra::engine_impl::CMediaSystem _media;
    scoped_cell<ovra::IMedia> _media_cell{&_media};
};

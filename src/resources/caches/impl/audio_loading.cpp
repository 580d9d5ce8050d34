/*
 * Both loaders hand the file name to the audio part's LoadSound or LoadMusic, after first checking
 * that kernel::audio is valid.
 */
#include "resources/caches/impl/audio_loading.h"

#include "core/accessors.h"

namespace ovra::resources_impl {

core::ref_ptr<ISound> load_sound_file(const std::string& file)
{
    return kernel::audio.IsValid() ? kernel::audio->LoadSound(file) : nullptr;
}

core::ref_ptr<IMusic> load_music_file(const std::string& file)
{
    return kernel::audio.IsValid() ? kernel::audio->LoadMusic(file) : nullptr;
}

} // namespace ovra::resources_impl

#pragma once

#include "core/ref_ptr.h"
#include "kernel/audio.h"

#include <string>

namespace ovra::resources_impl {

// Loads through the audio part: a failing file gives a silent object (the audio part reports
// it); null only while there is no audio part.
core::ref_ptr<ISound> load_sound_file(const std::string& file);
core::ref_ptr<IMusic> load_music_file(const std::string& file);

} // namespace ovra::resources_impl

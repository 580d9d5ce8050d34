#pragma once

#include <string>

namespace ovra::kernel_impl {

// Writes an audio warning when the log is up; audio failures never go further than this.
void audio_warning(const std::string& text);

} // namespace ovra::kernel_impl

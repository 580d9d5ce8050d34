#pragma once

namespace ovra::kernel_impl {

// Warnings of the file system; dropped while the engine has no log.
void log_file_warning(const char* text);
void log_file_warning(const char* format, const char* name);

} // namespace ovra::kernel_impl

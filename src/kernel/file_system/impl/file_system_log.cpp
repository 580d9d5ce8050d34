/*
 * Passes file system warnings to the engine log, but only while that log exists.
 */
#include "kernel/file_system/impl/file_system_log.h"

#include "core/accessors.h"
#include "kernel/log.h"

namespace ovra::kernel_impl {

void log_file_warning(const char* text)
{
    // Sent through %s so that a percent sign in text is not read as a format.
    if (kernel::log.IsValid())
        kernel::log->Warning("%s", text);
}

void log_file_warning(const char* format, const char* name)
{
    if (!kernel::log.IsValid())
        return;
    kernel::log->Warning(format, name);
}

} // namespace ovra::kernel_impl

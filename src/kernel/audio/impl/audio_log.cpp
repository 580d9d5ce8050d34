/*
 * Sends audio warnings to the kernel log and drops them when there is no log.
 */
#include "audio_log.h"

#include "core/accessors.h"
#include "kernel/log.h"

namespace ovra::kernel_impl {

void audio_warning(const std::string& text)
{
    if (kernel::log.IsValid())
        kernel::log->Warning("%s", text.c_str());
}

} // namespace ovra::kernel_impl

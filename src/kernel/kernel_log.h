#pragma once

#include "core/accessors.h"
#include "kernel/log.h"

#include <string>

namespace ovra::kernel_impl {

// Log lines of kernel parts that may run before the log exists or after it is gone.
inline void log_warning(const std::string& text)
{
    if (kernel::log.IsValid())
        kernel::log->Warning("%s", text.c_str());
}

inline void log_info(const std::string& text)
{
    if (kernel::log.IsValid())
        kernel::log->Info("%s", text.c_str());
}

inline void log_debug(const std::string& text)
{
    if (kernel::log.IsValid())
        kernel::log->Debug("%s", text.c_str());
}

inline void log_print(int colour, bool bold, const std::string& text)
{
    if (kernel::log.IsValid())
        kernel::log->Print(colour, bold, "%s", text.c_str());
}

} // namespace ovra::kernel_impl

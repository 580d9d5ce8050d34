#pragma once

#include "core/accessors.h"
#include "kernel/log.h"

#include <string>

namespace ovra::kernel {

namespace log_impl {
// The log's printf-style formats take strings as C strings.
inline const char* printable(const std::string& text) { return text.c_str(); }
template <class T>
const T& printable(const T& value)
{
    return value;
}
} // namespace log_impl

// A warning in the engine's log; nothing while there is no log (before start-up or after
// shut-down).
template <class... Args>
void log_warning(const char* format, const Args&... args)
{
    if (log.IsValid())
        log->Warning(format, log_impl::printable(args)...);
}

} // namespace ovra::kernel

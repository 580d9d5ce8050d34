/*
 * Creates the log manager singleton that discards every entry.
 */
#include "kernel/log/impl/empty_log_impl.h"

namespace ovra::kernel_impl {

core::singleton_ref<ILogManager> CreateEmptyLog()
{
    return core::make_singleton<CEmptyLog, ILogManager>();
}

} // namespace ovra::kernel_impl

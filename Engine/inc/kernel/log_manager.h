#pragma once

#include "core/singleton.h"
#include "kernel/log.h"

#include <string>

namespace ovra::kernel_impl {

class ILogManager : public core::ISingleton {
public:
    virtual core::singleton_ref<ILog> GetLog() = 0;
};

// The HTML log in the save folder ("log.html" when file_name is empty). A file that cannot be
// created leaves a log that writes nothing.
core::singleton_ref<ILogManager> CreateHtmlLog(const std::string& file_name);
// A log that keeps its level and writes nothing.
core::singleton_ref<ILogManager> CreateEmptyLog();

} // namespace ovra::kernel_impl

#pragma once

#include "core/singleton.h"
#include "kernel/file_system/file_system_manager.h"
#include "kernel/log_manager.h"
#include "os/os_services.h"

#include <filesystem>
#include <string>

namespace bench {

// A fresh folder below the temporary folder as the current folder, read through the real file
// system, with the OS services and a log that writes nothing in their cells; all of it goes,
// and the previous current folder comes back, with the object.
class CBenchFiles {
public:
    explicit CBenchFiles(const std::string& name);
    CBenchFiles(const CBenchFiles&) = delete;
    CBenchFiles& operator=(const CBenchFiles&) = delete;
    ~CBenchFiles();

private:
    std::filesystem::path _previous;
    std::filesystem::path _folder;
    ovra::core::singleton_ref<ovra::kernel_impl::ILogManager> _log;
    ovra::core::singleton_ref<ovra::os_impl::IOsServicesProvider> _os;
    ovra::core::singleton_ref<ovra::kernel_impl::IFileSystemManager> _file_system;
};

// A cell reference to an object the benchmark owns and keeps alive itself.
template <class I>
ovra::core::singleton_ref<I> Handle(I* object)
{
    static const bool alive = true;
    return {object, &alive};
}

} // namespace bench

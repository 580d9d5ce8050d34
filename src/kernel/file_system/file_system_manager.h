#pragma once

#include "core/singleton.h"
#include "engine/engine_desc.h"
#include "kernel/file_system.h"

namespace ovra::kernel_impl {

// The singleton side of the file system.
class IFileSystemManager : public core::ISingleton {
public:
    virtual core::singleton_ref<IFileSystem> GetFileSystem() = 0;
};

// Makes the pak file system from its description (folder mode, archive name when the archive
// is used, the index key). A damaged archive is a crush report and throws.
core::singleton_ref<IFileSystemManager> CreateFileSystem(const FileSystemDesc& desc);

} // namespace ovra::kernel_impl

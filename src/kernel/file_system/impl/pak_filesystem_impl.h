#pragma once

#include "kernel/file_system/file_system_manager.h"
#include "kernel/file_system/impl/pak_archive.h"

#include <memory>

namespace ovra::kernel_impl {

// Serves names from the pak archive when its index holds them and from disk otherwise.
class CPakFileSystem : public IFileSystem,
                       public core::managed_singleton<CPakFileSystem, IFileSystemManager> {
public:
    // Opens the archive; a damaged one is a crush report (throws).
    explicit CPakFileSystem(const FileSystemDesc& desc);
    ~CPakFileSystem() override;

    core::singleton_ref<IFileSystem> GetFileSystem() override
    {
        return interface_ref<IFileSystem>(this);
    }

    bool Exists(const char* name) const override;
    bool IsPacked(const char* name) const override;
    bool ResetFile(const char* name) override;
    core::ref_ptr<IReadData> ReadFile(const char* name) override;
    core::ref_ptr<IReadData> ReadBuffer(const core::ref_ptr<core::buffer>& buffer) override;
    core::ref_ptr<IReadData> ReadMemory(const void* data, uint32_t size,
                                        memory_release release) override;
    core::ref_ptr<IWriteData> WriteFile(const char* name, bool append) override;
    core::ref_ptr<IWriteData> WriteBuffer(const core::ref_ptr<core::buffer>& buffer) override;
    core::ref_ptr<IWriteData> WriteMemory(void* data, int size, int limit) override;

private:
    void OpenArchive(const FileSystemDesc& desc);
    // The archive's entry for the caller's name, or null (also while the index is empty).
    const SPakEntry* FindPacked(const char* name, std::string* normal_name = nullptr) const;

    std::unique_ptr<CPakArchive> _archive;
};

} // namespace ovra::kernel_impl

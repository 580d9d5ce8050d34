#pragma once

#include "core/singleton.h"
#include "kernel/file_system/file_system_manager.h"
#include "scoped_temp_folder.h"

#include <filesystem>
#include <string>

// A fresh temporary folder as the current folder, read through the real file system in its
// cell, for the life of the object; the previous current folder comes back after. The OS
// services must be in their cell first.
class scoped_temp_file_system {
public:
    scoped_temp_file_system();
    scoped_temp_file_system(const scoped_temp_file_system&) = delete;
    scoped_temp_file_system& operator=(const scoped_temp_file_system&) = delete;
    ~scoped_temp_file_system();

    const std::string& path() const { return _folder.path(); }
    std::string operator/(const std::string& name) const { return _folder / name; }
    // Writes a file below the folder, making the folders on its way.
    void Write(const std::string& name, const std::string& bytes) const;

private:
    scoped_temp_folder _folder;
    std::filesystem::path _previous_folder;
    ovra::core::singleton_ref<ovra::kernel_impl::IFileSystemManager> _file_system;
};

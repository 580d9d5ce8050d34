/*
 * Makes a temporary folder the current folder and puts a real file system over it into the kernel
 * cell. The destructor undoes both in reverse order.
 */
#include "temp_file_system.h"

#include "core/accessors.h"

#include <fstream>

using namespace ovra;

scoped_temp_file_system::scoped_temp_file_system()
    : _previous_folder(std::filesystem::current_path())
{
    std::filesystem::current_path(_folder.path());
    FileSystemDesc desc;
    desc._folder_mode = 2;
    _file_system = kernel_impl::CreateFileSystem(desc);
    kernel::file_system.Fill(_file_system->GetFileSystem());
}

scoped_temp_file_system::~scoped_temp_file_system()
{
    // The cell is emptied before the file system is destroyed, so nothing reaches it through the
    // cell afterwards.
    kernel::file_system.Clear();
    _file_system->Destroy();
    std::filesystem::current_path(_previous_folder);
}

void scoped_temp_file_system::Write(const std::string& name, const std::string& bytes) const
{
    const std::filesystem::path path = _folder / name;
    std::filesystem::create_directories(path.parent_path());
    // Binary mode writes the bytes unchanged.
    std::ofstream(path, std::ios::binary) << bytes;
}

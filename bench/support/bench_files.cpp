/*
 * Gives a benchmark a fresh current folder under the temporary folder, named with the process id,
 * and fills the log, OS services and file system cells. The destructor clears each cell before
 * destroying its object, in reverse order of creation, then restores the previous folder and
 * deletes the new one.
 */
#include "bench_files.h"

#include "core/accessors.h"

#include <unistd.h>

namespace bench {

using namespace ovra;

CBenchFiles::CBenchFiles(const std::string& name)
    : _previous(std::filesystem::current_path()),
      _folder(std::filesystem::temp_directory_path() /
              ("ovra_bench_" + name + "_" + std::to_string(getpid())))
{
    std::filesystem::create_directories(_folder);
    std::filesystem::current_path(_folder);
    _log = kernel_impl::CreateEmptyLog();
    kernel::log.Fill(_log->GetLog());
    _os = os_impl::CreateOsServices();
    os::io.Fill(_os->GetIo());
    FileSystemDesc desc;
    desc._folder_mode = 2;
    _file_system = kernel_impl::CreateFileSystem(desc);
    kernel::file_system.Fill(_file_system->GetFileSystem());
}

CBenchFiles::~CBenchFiles()
{
    kernel::file_system.Clear();
    _file_system->Destroy();
    os::io.Clear();
    _os->Destroy();
    kernel::log.Clear();
    _log->Destroy();
    std::filesystem::current_path(_previous);
    std::filesystem::remove_all(_folder);
}

} // namespace bench

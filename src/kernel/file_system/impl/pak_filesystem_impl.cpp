/*
 * Serves file names for the engine, looking in the pak archive first and on disk after. The
 * constructor may move the current folder, then OpenArchive loads the archive's index. Every name
 * lookup goes through FindPacked, which normalises the name the way the index does. Disk reads try
 * the name as written, then the case-insensitive spelling. Writes and resets refuse names that the
 * archive holds, and the buffer and memory calls wrap their input in readers or writers.
 * CreateFileSystem builds the single instance.
 */
#include "kernel/file_system/impl/pak_filesystem_impl.h"

#include "core/accessors.h"
#include "core/report.h"
#include "core/strings.h"
#include "kernel/file_system/impl/disk_name.h"
#include "kernel/file_system/impl/file_system_log.h"
#include "kernel/file_system/impl/read_buffer.h"
#include "kernel/file_system/impl/read_file.h"
#include "kernel/file_system/impl/read_memory.h"
#include "kernel/file_system/impl/write_buffer.h"
#include "kernel/file_system/impl/write_file.h"
#include "kernel/file_system/impl/write_memory.h"
#include "kernel/log.h"
#include "os/os_io.h"
#include "os/replacing_file.h"

#include <sys/stat.h>

namespace ovra::kernel_impl {

namespace {

constexpr const char* source_file = "src/kernel/file_system/impl/pak_filesystem_impl";

bool is_empty_name(const char* name) { return !name || !*name; }

} // namespace

CPakFileSystem::CPakFileSystem(const FileSystemDesc& desc)
{
    // Under folder modes 0 and 1, relative names resolve from the executable's folder; other modes
    // keep the current folder.
    if (desc._folder_mode == 0 || desc._folder_mode == 1)
        os::io->SetCurrentFolder(os::io->GetExecFolder());
    OpenArchive(desc);
}

CPakFileSystem::~CPakFileSystem() = default;

void CPakFileSystem::OpenArchive(const FileSystemDesc& desc)
{
    // With the archive turned off the name is empty, so nothing is opened and nothing is reported.
    const std::string name = desc._use_pak ? desc._pak_name : std::string();
    // Only a regular file is opened: opening a named pipe would wait for a writer for ever.
    struct stat status {};
    // A failed stat counts as not found.
    const bool found = !name.empty() && stat(name.c_str(), &status) == 0;
    if (found && !S_ISREG(status.st_mode))
        core::report(
            core::report_crush, false, source_file, __LINE__,
            core::format("File system: pak file %s is not a regular file.", name.c_str()));
    FILE* file = found ? os::io->OpenFile(name.c_str(), "rb") : nullptr;
    // Only a required archive makes a missing file a report. A relative name is shown joined to
    // the current folder, so the user sees where it was looked for.
    if (!file && !name.empty() && desc._pak_required)
        core::report(core::report_crush, false, source_file, __LINE__,
                     "The game's data file is missing. It was looked for as\n" +
                         (name.front() == '/' ? name : os::io->GetCurrentFolder() + "/" + name) +
                         "\nInstall the game again, or start it from the folder that holds it.");
    // With no archive, _archive stays null and every name is served from disk.
    if (!file) {
        if (kernel::log.IsValid())
            kernel::log->Debug("File system: pak file %s not found, work without it.",
                               name.c_str());
        return;
    }
    _archive = std::make_unique<CPakArchive>(file, desc._index_key);
    const char* failure = nullptr;
    // The archive is dropped before the report on any outcome but opened, so FindPacked finds
    // nothing afterwards.
    switch (_archive->ReadIndex()) {
    case pak_open_result::opened:
        return;
    case pak_open_result::not_valid:
        failure = "File system: pak file %s is not valid pak.";
        break;
    case pak_open_result::invalid_version:
        failure = "File system: pak file %s has invalid version.";
        break;
    case pak_open_result::corrupted:
        failure = "File system: pak file %s is corrupted.";
        break;
    }
    _archive.reset();
    core::report(core::report_crush, false, source_file, __LINE__,
                 core::format(failure, name.c_str()));
}

const SPakEntry* CPakFileSystem::FindPacked(const char* name, std::string* normal_name) const
{
    // normal_name is left untouched when there is no archive or its index is empty; it is filled
    // whether or not the entry is found.
    if (!_archive || _archive->IsEmpty())
        return nullptr;
    std::string normal = normalize_pak_name(name);
    const SPakEntry* entry = _archive->Find(normal);
    if (normal_name)
        *normal_name = std::move(normal);
    return entry;
}

bool CPakFileSystem::Exists(const char* name) const
{
    if (is_empty_name(name)) {
        log_file_warning("File system: fail check file existence - empty file name.");
        return false;
    }
    // Cheapest checks first: the index, then the disk as written, then the folder-by-folder case
    // search.
    return FindPacked(name) || os::io->IsFileExist(name) || find_disk_name_ignoring_case(name);
}

bool CPakFileSystem::IsPacked(const char* name) const
{
    if (is_empty_name(name)) {
        log_file_warning("File system: fail check file is packed - empty file name.");
        return false;
    }
    return FindPacked(name) != nullptr;
}

bool CPakFileSystem::ResetFile(const char* name)
{
    if (is_empty_name(name)) {
        log_file_warning("File system: fail reset file - empty file name.");
        return false;
    }
    // A name in the archive is refused even if a disk file of that name exists.
    if (FindPacked(name)) {
        log_file_warning("File system: fail reset file %s - file in pak.", name);
        return false;
    }
    // An empty file takes the name in one step, as every rewrite does.
    if (!os::replace_file(name, nullptr, 0)) {
        log_file_warning("File system: fail reset file %s in disk.", name);
        return false;
    }
    return true;
}

core::ref_ptr<IReadData> CPakFileSystem::ReadFile(const char* name)
{
    if (is_empty_name(name)) {
        log_file_warning("File system : fail read file - empty file name.");
        return nullptr;
    }
    std::string normal_name;
    // The normalised name found here is also the one that makes the entry's password.
    if (const SPakEntry* entry = FindPacked(name, &normal_name))
        return _archive->ReadEntry(normal_name, *entry);
    core::ref_ptr<CReadFile> reader(new CReadFile(name));
    if (reader->IsOpen())
        return reader;
    // The case-insensitive spelling is tried only when it differs, so the same failed open is not
    // repeated.
    if (const std::optional<std::string> disk_name = find_disk_name_ignoring_case(name);
        disk_name && *disk_name != name) {
        reader = new CReadFile(disk_name->c_str());
        if (reader->IsOpen())
            return reader;
    }
    // Exists picks the message: the file is there but would not open, or it is not there at all.
    log_file_warning(Exists(name) ? "File system: fail read file %s from disk - error when opening."
                                  : "File system: fail read file %s from disk - file don't exist.",
                     name);
    return nullptr;
}

core::ref_ptr<IReadData> CPakFileSystem::ReadBuffer(const core::ref_ptr<core::buffer>& buffer)
{
    if (!buffer) {
        log_file_warning("File system: fail read from buffer - error when opening.");
        return nullptr;
    }
    return core::ref_ptr<IReadData>(new CReadBuffer(buffer));
}

core::ref_ptr<IReadData> CPakFileSystem::ReadMemory(const void* data, uint32_t size,
                                                    memory_release release)
{
    // A null pointer is refused whatever the size; a zero size with real data makes an empty
    // reader.
    if (!data) {
        log_file_warning("File system: fail read from memory - error when opening.");
        return nullptr;
    }
    return core::ref_ptr<IReadData>(new CReadMemory(data, size, release));
}

core::ref_ptr<IWriteData> CPakFileSystem::WriteFile(const char* name, bool append)
{
    if (is_empty_name(name)) {
        log_file_warning("File system: fail write file - empty file name.");
        return nullptr;
    }
    // The archive is read-only, so a name it holds cannot be written even on disk.
    if (FindPacked(name)) {
        log_file_warning("File system: fail write file %s to pak - not supported.", name);
        return nullptr;
    }
    core::ref_ptr<CWriteFile> writer(new CWriteFile(name, append));
    if (writer->IsOpen())
        return writer;
    log_file_warning("File system: fail write file %s to disk - error when opening.", name);
    return nullptr;
}

core::ref_ptr<IWriteData> CPakFileSystem::WriteBuffer(const core::ref_ptr<core::buffer>& buffer)
{
    if (!buffer) {
        log_file_warning("File system: fail write to buffer - error when opening.");
        return nullptr;
    }
    return core::ref_ptr<IWriteData>(new CWriteBuffer(buffer));
}

core::ref_ptr<IWriteData> CPakFileSystem::WriteMemory(void* data, int size, int limit)
{
    if (!data) {
        log_file_warning("File system: fail write to memory - error when opening.");
        return nullptr;
    }
    return core::ref_ptr<IWriteData>(new CWriteMemory(data, size, limit));
}

core::singleton_ref<IFileSystemManager> CreateFileSystem(const FileSystemDesc& desc)
{
    // The description is passed to the constructor, which opens the archive.
    return core::make_singleton<CPakFileSystem, IFileSystemManager>(desc);
}

} // namespace ovra::kernel_impl

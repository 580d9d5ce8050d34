/*
 * Picks where the program saves and creates that folder once. GetSaveFolder resolves the requested
 * mode to 0 (under the executable's folder) or 1 (under the work folder), creates the subfolder
 * named by the description there, and caches its path with a trailing separator. Once the path is
 * cached it is returned for every later call, whatever mode that call passes, so the first call
 * decides the folder.
 */
#include "kernel/store/impl/store_impl.h"

#include "core/accessors.h"
#include "core/report.h"
#include "engine/engine_desc.h"
#include "os/os_io.h"

#include <cerrno>
#include <cstring>

namespace ovra::kernel_impl {

core::singleton_ref<IStoreManager> CreateStore(const StoreDesc& desc)
{
    return core::make_singleton<CStore, IStoreManager>(desc);
}

CStore::CStore(const StoreDesc& desc)
    : _mode(desc._mode), _store_folder_in_exec(desc._store_folder_in_exec),
      _store_folder_in_work(desc._store_folder_in_work), _holds_folder(desc._holds_folder)
{
}

// Modes other than 2 and 3 pass through unchanged. Mode 2 takes the executable's folder whenever
// it is writable, and mode 3 takes it only when it is also on a removable drive; otherwise both
// fall back to the work folder.
int CStore::ResolveMode(int mode) const
{
    if (mode != 2 && mode != 3)
        return mode;
    const char* exec = os::io->GetExecFolder();
    const bool exec_allowed = mode == 2 || os::io->IsRemovableDrive(exec);
    if (exec_allowed && os::io->IsFolderWritable(exec))
        return 0;
    const char* work = os::io->GetWorkFolder();
    if (os::io->IsFolderWritable(work))
        return 1;
    // Before the log exists this text is all the player is shown: it names the folder.
    OVRA_REPORT(core::report_crush, std::string("File system: no available save folder. The game "
                                                "keeps its players below '") +
                                        work + "', which cannot be written.");
    // If the report returns, the unchanged mode falls to GetSaveFolder's default case.
    return mode;
}

void CStore::CreateSaveFolder(const char* base, const std::string& sub_folder,
                              const char* assertion)
{
    if (_save_folder.empty()) {
        std::string save_folder_name;
        // Cleared so that a nonzero errno after the call comes from the folder creation.
        errno = 0;
        if (!os::io->CreateFolder(base, sub_folder.c_str(), &save_folder_name)) {
            // Before the log exists this text is all the player is shown: it says which folder
            // could not be made and why, the expression follows for the engineers.
            const int error = errno;
            std::string folder = base ? base : "";
            if (!folder.empty() && folder.back() != '/' && folder.back() != '\\')
                folder += '/';
            folder += sub_folder;
            const std::string why = error != 0 ? std::string(" (") + std::strerror(error) + ")" : "";
            core::report(core::report_crush, true, __FILE__, __LINE__,
                         "The save folder '" + folder + "' cannot be made" + why +
                             ", so the game cannot keep your players. [" + assertion + "]");
        }
        _save_folder = save_folder_name;
    }
    // The trailing separator lets callers append a file name directly, as the HTML log does with
    // log.html.
    if (_save_folder.back() != '/' && _save_folder.back() != '\\')
        _save_folder += '/';
}

const char* CStore::GetSaveFolder(int mode)
{
    switch (ResolveMode(mode)) {
    case 0:
        CreateSaveFolder(os::io->GetExecFolder(), _store_folder_in_exec,
                         "os::io->CreateFolder(os::io->GetExecFolder(), "
                         "_store_folder_in_exec.c_str(), save_folder_name)");
        break;
    case 1:
        CreateSaveFolder(os::io->GetWorkFolder(), _store_folder_in_work,
                         "os::io->CreateFolder(os::io->GetWorkFolder(), "
                         "_store_folder_in_work.c_str(), save_folder_name)");
        break;
    default: OVRA_REPORT(core::report_crush, "File system: unknown save folder location.");
    }
    return _save_folder.c_str();
}

} // namespace ovra::kernel_impl

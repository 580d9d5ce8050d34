#include "kernel/store/impl/store_impl.h"

#include "core/accessors.h"
#include "core/report.h"
#include "engine/engine_desc.h"
#include "os/os_io.h"

namespace ovra::kernel_impl {

core::singleton_ref<IStoreManager> CreateStore(const StoreDesc& desc)
{
    return core::make_singleton<CStore, IStoreManager>(desc);
}

CStore::CStore(const StoreDesc& desc)
    : _mode(desc._mode),
      _store_folder_in_exec(desc._store_folder_in_exec),
      _store_folder_in_work(desc._store_folder_in_work)
{
}

int CStore::ResolveMode(int mode) const
{
    if (mode != 2 && mode != 3)
        return mode;
    const char* exec = os::io->GetExecFolder();
    const bool exec_allowed = mode == 2 || os::io->IsRemovableDrive(exec);
    if (exec_allowed && os::io->IsFolderWritable(exec))
        return 0;
    if (os::io->IsFolderWritable(os::io->GetWorkFolder()))
        return 1;
    OVRA_REPORT(core::report_crush, "File system: no available save folder.");
    return mode;
}

void CStore::CreateSaveFolder(const char* base, const std::string& sub_folder,
                              const char* assertion)
{
    if (_save_folder.empty()) {
        std::string save_folder_name;
        if (!os::io->CreateFolder(base, sub_folder.c_str(), &save_folder_name)) {
            // The expression alone does not tell the player which folder could not be made.
            std::string folder = base ? base : "";
            if (!folder.empty() && folder.back() != '/' && folder.back() != '\\')
                folder += '/';
            core::report(core::report_crush, true, __FILE__, __LINE__,
                         std::string(assertion) + " [folder '" + folder + sub_folder + "']");
        }
        _save_folder = save_folder_name;
    }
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

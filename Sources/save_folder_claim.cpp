#include "save_folder_claim.h"

#include "os/replacing_file.h"

bool CSaveFolderClaim::Claim(const std::string& save_folder)
{
    _lock.emplace(save_folder + lock_file_name);
    if (!_lock->IsFirst()) {
        single_instance::RaiseX11Window(_lock->ReadPublishedWindow());
        return false;
    }
    ovra::os::remove_stale_temporaries(save_folder);
    return true;
}

void CSaveFolderClaim::PublishWindow(unsigned long window)
{
    if (_lock)
        _lock->PublishWindow(window);
}

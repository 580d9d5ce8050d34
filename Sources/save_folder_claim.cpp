#include "save_folder_claim.h"

#include "core/report.h"
#include "os/replacing_file.h"

bool CSaveFolderClaim::Claim(const std::string& save_folder)
{
    _lock.emplace(save_folder + lock_file_name);
    if (_lock->IsHeldElsewhere()) {
        single_instance::RaiseX11Window(_lock->ReadPublishedWindow());
        return false;
    }
    if (!_lock->IsFirst()) {
        // Before the log exists this text is all the player is shown. Playing on without the
        // lock would let a second copy clear this one's saves in progress and its log.
        OVRA_REPORT(ovra::core::report_crush,
                    "The lock file '" + _lock->GetPath() + "' " + _lock->GetFailure() +
                        ", so the game cannot make sure that no other copy of it uses your "
                        "players' folder. Remove that file and start the game again.");
    }
    ovra::os::remove_stale_temporaries(save_folder);
    return true;
}

void CSaveFolderClaim::PublishWindow(unsigned long window)
{
    if (_lock)
        _lock->PublishWindow(window);
}

#include "save_folder_claim.h"

#include "core/accessors.h"
#include "core/report.h"
#include "kernel/log_warning.h"
#include "os/os_sys.h"
#include "os/replacing_file.h"

bool CSaveFolderClaim::Claim(const std::string& save_folder)
{
    _lock.emplace(save_folder + lock_file_name);
    if (_lock->IsHeldElsewhere()) {
        // A copy still starting, or one showing a message box, has no window to bring forward:
        // without a word the player would not know why nothing came.
        if (!single_instance::RaiseX11Window(_lock->ReadPublishedWindow()))
            ovra::os::sys->ShowMessage(1,
                                       ("The game is running already on your players' folder\n" +
                                        save_folder +
                                        "\nso it does not start a second time. Go to the game "
                                        "that runs, or wait until it has ended.")
                                           .c_str(),
                                       "Tessaron 2");
        return false;
    }
    if (_lock->IsReadOnly())
        return true; // the game plays on and tells the player that nothing can be saved
    if (!_lock->IsFirst()) {
        // Before the log exists this text is all the player is shown. Playing on without the
        // lock would let a second copy clear this one's saves in progress and its log.
        OVRA_REPORT(ovra::core::report_crush,
                    "The lock file\n" + _lock->GetPath() + "\n" + _lock->GetFailure() +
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

bool CSaveFolderClaim::HoldsFolder()
{
    if (!_lock || _lock->KeepHold()) {
        _loss_logged = false;
        return true;
    }
    if (!_loss_logged)
        ovra::kernel::log_warning("The lock file %s is held by another copy of the game now; this "
                                  "copy saves nothing more.",
                                  _lock->GetPath());
    _loss_logged = true;
    return false;
}

#include "save_folder_claim.h"

#include "User/save_file_link.h"

#include "core/accessors.h"
#include "core/report.h"
#include "kernel/log_warning.h"
#include "os/os_sys.h"
#include "os/replacing_file.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

namespace fs = std::filesystem;

bool same_folder(const fs::path& one, const fs::path& other)
{
    std::error_code error;
    return fs::equivalent(one, other, error) && !error;
}

} // namespace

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
    if (!_lock->IsReadOnly() && !_lock->IsFirst()) {
        // Before the log exists this text is all the player is shown. Playing on without the
        // lock would let a second copy clear this one's saves in progress and its log.
        OVRA_REPORT(ovra::core::report_crush,
                    "The lock file\n" + _lock->GetPath() + "\n" + _lock->GetFailure() +
                        ", so the game cannot make sure that no other copy of it uses your "
                        "players' folder. Remove that file and start the game again.");
    }
    if (!ClaimLinkedTargets(save_folder))
        return false;
    // A read-only folder holds nothing a save of this copy could have left.
    if (_lock->IsFirst())
        ovra::os::remove_stale_temporaries(save_folder);
    return true;
}

bool CSaveFolderClaim::ClaimLinkedTargets(const std::string& save_folder)
{
    for (const char* name : save_file_names) {
        const std::string link = save_folder + name;
        const fs::path target = FollowedSaveLink(link);
        const fs::path target_folder = target.parent_path();
        // A folder read-only now may take writes later: each file is noted as it is now for
        // the lock of its folder, so that what another copy saves there meanwhile is kept.
        if (link == target.string() || same_folder(target_folder, save_folder)) {
            _lock->KeepAsRead(target.string());
            continue;
        }
        single_instance::InstanceLock* lock = nullptr;
        for (const auto& held : _linked_locks) {
            if (same_folder(target_folder, fs::path(held->GetPath()).parent_path()))
                lock = held.get();
        }
        if (!lock) {
            auto taken = std::make_unique<single_instance::InstanceLock>(
                (target_folder / lock_file_name).string());
            if (taken->IsHeldElsewhere()) {
                ovra::os::sys->ShowMessage(
                    1,
                    ("Your players' file\n" + link + "\nis a link to\n" + target.string() +
                     "\nwhich another copy of the game uses now, so this one does not start. Go "
                     "to the game that runs, or wait until it has ended.")
                        .c_str(),
                    "Tessaron 2");
                return false;
            }
            // A target folder that is gone or cannot be locked takes no save of this copy
            // either: the file's own load tells the player.
            if (!taken->IsFirst() && !taken->IsReadOnly())
                continue;
            lock = taken.get();
            _linked_locks.push_back(std::move(taken));
        }
        lock->KeepAsRead(target.string());
        // The folder may be shared: only the temporaries of the linked file are the game's.
        if (lock->IsFirst())
            ovra::os::remove_stale_temporaries(target_folder.string() + "/",
                                               target.filename().string());
    }
    return true;
}

void CSaveFolderClaim::PublishWindow(unsigned long window)
{
    if (_lock)
        _lock->PublishWindow(window);
}

std::vector<const single_instance::InstanceLock*> CSaveFolderClaim::Locks() const
{
    std::vector<const single_instance::InstanceLock*> locks;
    if (_lock)
        locks.push_back(&*_lock);
    for (const auto& lock : _linked_locks)
        locks.push_back(lock.get());
    return locks;
}

void CSaveFolderClaim::LogForeignNames()
{
    std::vector<std::string> foreign;
    for (const single_instance::InstanceLock* lock : Locks()) {
        if (const std::string what = lock->GetForeignName(); !what.empty())
            foreign.push_back(lock->GetPath() + " is " + what);
    }
    for (const std::string& line : foreign) {
        if (std::find(_foreign_logged.begin(), _foreign_logged.end(), line) ==
            _foreign_logged.end())
            ovra::kernel::log_warning("The lock file's name %s now, which is left as it is; this "
                                      "copy keeps the lock it holds and saves on.",
                                      line);
    }
    _foreign_logged = std::move(foreign);
}

bool CSaveFolderClaim::HoldsFolder()
{
    bool holds = !_lock || _lock->KeepHold();
    for (const auto& lock : _linked_locks)
        holds = lock->KeepHold() && holds;
    LogForeignNames();
    if (holds) {
        _loss_logged = false;
        return true;
    }
    if (!_loss_logged)
        LogLoss();
    _loss_logged = true;
    return false;
}

void CSaveFolderClaim::LogLoss() const
{
    for (const single_instance::InstanceLock* lock : Locks()) {
        if (lock->IsFolderReplaced()) {
            ovra::kernel::log_warning("The save folder %s was replaced while the game ran; this "
                                      "copy saves nothing more into what is there now.",
                                      lock->GetPath());
            return;
        }
        if (lock->WasWrittenSinceRead()) {
            ovra::kernel::log_warning("Another copy of the game saved into %s while this copy "
                                      "could not save there; this copy saves nothing more, so "
                                      "that what the other saved is kept.",
                                      fs::path(lock->GetPath()).parent_path().string());
            return;
        }
    }
    ovra::kernel::log_warning("A lock file of the save folder or of a linked save file is held "
                              "by another copy of the game now; this copy saves nothing more.");
}

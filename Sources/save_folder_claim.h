#pragma once

#include "single_instance/single_instance.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// One copy of the game per save folder. The copy that starts first holds a lock on a file in the
// folder for its whole run and names its window there; a later start on the same folder, in
// whatever environment, brings that window to the front, or says that the game runs already
// where it has no window to show, and ends before it writes anything. A save file that is a link
// into another folder is guarded by a lock beside its target too, so two save folders linking
// one file never have two copies writing it. Holding the folder, the first copy clears away what
// saves killed in a past run left half-made, there and beside each linked target, and it takes
// its lock file back when the file is removed or replaced under it. A lock that cannot be taken
// otherwise (a symbolic link, a directory, a file of another user in its place) ends the start
// with a report that names the file and the system's reason; a file of the player's there (a
// second name, content of its own) is locked but never written, and named in the log. A folder
// on a read-only file system is played without the lock: no copy can save there, and the lock is
// taken before the first save once it takes writes, unless another copy saved there meanwhile.
class CSaveFolderClaim {
public:
    static constexpr const char* lock_file_name = "tessaron2.lock";

    // For the engine's start (ovra::StoreDesc::_claim_folder): true when this copy holds the
    // folder; false, after raising the copy that does or telling that another copy uses a linked
    // file. A lock that cannot be taken is a crush report.
    bool Claim(const std::string& save_folder);
    // Once this copy's window exists.
    void PublishWindow(unsigned long window);
    // Before each save (ovra::StoreDesc::_holds_folder): false, logged once, when another copy
    // has taken the folder or a linked file's folder over, or the folder was replaced.
    bool HoldsFolder();

private:
    // Locks the folder of each save file's link target outside the save folder; false, told,
    // when another copy holds one. Notes each save file as it is found for the lock that
    // guards its folder, against a folder read-only now.
    bool ClaimLinkedTargets(const std::string& save_folder);
    // The folder's lock and those of the linked targets' folders.
    std::vector<const single_instance::InstanceLock*> Locks() const;
    void LogForeignNames();
    // Why this copy saves nothing more, once.
    void LogLoss() const;

    std::optional<single_instance::InstanceLock> _lock;
    std::vector<std::unique_ptr<single_instance::InstanceLock>> _linked_locks;
    std::vector<std::string> _foreign_logged;
    bool _loss_logged = false;
};

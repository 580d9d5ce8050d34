#pragma once

#include "single_instance/single_instance.h"

#include <optional>
#include <string>

// One copy of the game per save folder. The copy that starts first holds a lock on a file in the
// folder for its whole run and names its window there; a later start on the same folder, in
// whatever environment, brings that window to the front, or says that the game runs already
// where it has no window to show, and ends before it writes anything. Holding the folder, the
// first copy clears away what saves killed in a past run left half-made, and it takes its lock
// file back when the file is removed or replaced under it. A lock that cannot be taken otherwise
// (a symbolic link, a directory, a file of another user in its place) ends the start with a
// report that names the file and the system's reason. A folder on a read-only file system is
// played without the lock: no copy can save there.
class CSaveFolderClaim {
public:
    static constexpr const char* lock_file_name = "tessaron2.lock";

    // For the engine's start (ovra::StoreDesc::_claim_folder): true when this copy holds the
    // folder; false, after raising the copy that does. A lock that cannot be taken is a crush
    // report.
    bool Claim(const std::string& save_folder);
    // Once this copy's window exists.
    void PublishWindow(unsigned long window);
    // Before each save (ovra::StoreDesc::_holds_folder): false, logged once, when another copy
    // has taken the folder over.
    bool HoldsFolder();

private:
    std::optional<single_instance::InstanceLock> _lock;
    bool _loss_logged = false;
};

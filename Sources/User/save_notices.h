#pragma once

#include "save_file.h"

#include <deque>
#include <optional>
#include <string>

// What the player is told about their saves, so that nothing is lost in silence.
struct SaveNotice {
    enum EKind {
        RESTORED,     // the file did not load wholly; the backup filled in what it lacked
        PLAYERS_LOST, // the file read only in part, and no backup added to it
        ALL_LOST,     // neither the file nor its backup read
        FROM_COPY,    // neither the file nor its backup was there; a copy kept aside read
        SAVE_FAILED,  // a save could not be written
        COPY_KEPT,    // a player whose game did not load starts afresh; their old save is kept
        FOLDER_TAKEN, // another copy of the game took the folder over; this one saves no more
    };
    EKind kind;
    std::string file;   // the file kept aside or read, the folder not written to, or the copy
    std::string detail; // the reason a save failed, or the player who starts afresh

    bool operator==(const SaveNotice&) const = default;
};

// Tells each thing once: how the file loaded at the start when it did not load whole, what the
// game did for the player since (Add), then a failed save, again only after a save that worked
// or where the folder is taken over after saves that failed for another reason.
class CSaveNotices {
public:
    void Add(SaveNotice notice) { _added.push_back(std::move(notice)); }
    std::optional<SaveNotice> TakeNew(const CSaveFile& file, CSaveFile::ELoaded loaded);

private:
    bool _load_told = false;
    std::deque<SaveNotice> _added;
    // The kind of the failed save told last; none since a save worked.
    std::optional<SaveNotice::EKind> _failure_told;
};

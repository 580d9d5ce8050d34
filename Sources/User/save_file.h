#pragma once

#include "save_data_filter.h"

#include <cstddef>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

// One of the game's save files, kept so that nothing a player has is ever lost. A save goes to a
// temporary file that is synced and renamed over the old one; the file it replaces stays as
// "<name>.bak" when it is one that loaded well or that this run wrote. A file that does not load
// wholly gets a second name of its own ("<name>.damaged", or "<name>.too-large" for one beyond
// what the game can need), never to be overwritten, and stays in place until a save replaces
// it; the backup is tried, then, with neither file there, the copies kept aside. Only when none
// loads does the game start empty. A file a newer build wrote is left as it is and never saved
// over. A file under a symbolic link is kept where the link points. The log says which way it
// went. A link whose target's folder is gone (a drive not connected) is neither followed nor
// written over: nothing is saved while it leads nowhere, and the backup beside the link may be
// read instead.
class CSaveFile {
public:
    // NEWER: the file was written by a newer build of the game, which this one cannot read.
    enum class ERead { WHOLE, PARTLY, FAILED, NEWER };
    // Reads a plain image. PARTLY: what it read is kept, but the file is not one to back up, and
    // the backup is read after it for the reader to take what the file lacked.
    using Reader = std::function<ERead(const std::vector<char>& plain)>;

    enum class ELoaded {
        NOTHING_SAVED, // neither the file nor a backup exists: a first start
        FILE,
        BACKUP,    // the file did not load wholly; the backup did
        PART,      // the file read only in part and no backup added to it
        KEPT_COPY, // neither the file nor a backup exists; a copy kept aside loaded
        NONE,      // files exist but none loads; the game starts empty
        NEWER, // a newer build wrote the file: it is kept as it is and nothing is saved over it
        LINK_MISSING // the file is a link to a folder that is gone; nothing is saved
    };

    // looks_plain tells a plain image from an obfuscated one (see MakeSaveImagePlain). A file
    // longer than max_bytes, more than the game can ever need there, is refused unread.
    CSaveFile(std::string path, DataFilter save_filter, DataFilter load_filter,
              PlainImageTest looks_plain, size_t max_bytes);

    ELoaded Load(const Reader& read);
    // Writes the plain image through the save filter; false (logged) when the file could not be
    // replaced, which then keeps its old content.
    // Nothing is written while a file that did not load could not be kept aside yet (it is
    // tried again first), nor over a newer build's file.
    bool Save(std::vector<char> plain);
    // A first start leaves an empty file, which loads as nothing saved; an existing file is left
    // as it is. False when it could not be made.
    bool CreateEmptyIfMissing();
    // Reads the backup as it is, for a comparison: nothing is kept aside or changed. FAILED
    // when there is none or it does not read.
    ERead ReadBackup(const Reader& read) const;
    // After a load that found a newer build's file: the file keeps a second name
    // ("<name>.newer"), never to be overwritten, and the backup is read as the file. NEWER while
    // the file could not be kept aside (nothing changed then); otherwise how the backup read.
    // The backup stays as it is until a save of this build's content has replaced the file.
    ELoaded LoadBackupOverNewer(const Reader& read);
    // After a load that found the link's target missing: the backup beside the link, read as the
    // file; BACKUP when it reads whole, NONE otherwise. Saves stay off: the link is kept.
    ELoaded LoadBackupBesideMissingLink(const Reader& read);
    // The name LoadBackupOverNewer would keep the file under now.
    std::string GetNewerKeptPath() const;
    // The next save leaves the backup as it is, rather than making the file it replaces the
    // backup: for a backup that holds what the file lacks.
    void KeepBackupAtNextSave() { _target_good = false; }
    // Whether a save could begin at all (the folder takes a new file); when not, the reason is
    // kept as the save failure. Nothing is written.
    bool CheckWritable();
    // Writes the plain image, through the save filter, to "<name>.<tag>" beside the file (or
    // ".<tag>.N", never over another file) and gives that path; empty, with the reason kept as
    // the save failure, when it could not be written.
    std::string KeepCopy(std::vector<char> plain, const char* tag);

    const std::string& GetPath() const { return _path; }
    // The path the file was asked for by: the link, where the file is one.
    const std::string& GetLinkPath() const { return _link; }
    // The backup: beside the file, or beside the link while its target is missing.
    std::string GetBackupPath() const;
    // The names the last Load kept the files that did not load wholly under, or the copy kept
    // aside that it read.
    const std::vector<std::string>& GetKeptAside() const { return _kept_aside; }
    // The last Load found a newer build's file: saves leave it as it is.
    bool IsNewerBuildsFile() const { return _newer; }
    // Why the last Save failed ("write failed (No space left on device)"); empty after one that
    // did not.
    const std::string& GetSaveFailure() const { return _save_failure; }
    // The last Save was refused because another copy of the game took the folder over.
    bool IsFolderTaken() const { return _folder_taken; }

    // For tests of a save cut short: every later write stops after that many bytes, as if the
    // program died there, and reports failure.
    void InterruptWritesAfter(size_t bytes) { _interrupt_after = bytes; }

private:
    // Reads one candidate; one that did not load wholly is kept aside.
    ERead LoadFrom(const std::string& path, const Reader& read);
    // Reads one file; too_large when it was refused for its length.
    ERead ReadCandidate(const std::string& path, const Reader& read, bool& too_large) const;
    // With neither the file nor a backup: the newest copy kept aside that reads.
    ELoaded LoadKeptCopy(const Reader& read);
    // Gives the file a second name of the tag, or notes it as one to keep before any save.
    void KeepAsideOrHold(const std::string& path, const char* tag);
    // Keeps what could not be kept at the load; false while any is still not kept.
    bool KeepHeldFiles();

    std::string _path;
    std::string _link;
    DataFilter _save_filter = nullptr;
    DataFilter _load_filter = nullptr;
    PlainImageTest _looks_plain = nullptr;
    size_t _max_bytes = 0;
    // The file now under _path loaded well or was written by this run: worth backing up.
    bool _target_good = false;
    std::vector<std::string> _kept_aside;
    // Files that did not load and could not be kept aside yet, with their tags.
    std::vector<std::pair<std::string, const char*>> _held;
    bool _newer = false;
    bool _link_missing = false;
    std::string _save_failure;
    bool _folder_taken = false;
    size_t _interrupt_after = std::numeric_limits<size_t>::max();
};

#pragma once

#include "save_data_filter.h"

#include <cstddef>
#include <functional>
#include <limits>
#include <string>
#include <vector>

// One of the game's save files, kept so that nothing a player has is ever lost. A save goes to a
// temporary file that is synced and renamed over the old one; the file it replaces stays as
// "<name>.bak" when it is one that loaded well or that this run wrote. A file that does not load
// wholly is moved aside under a name of its own, never to be overwritten, and the backup is
// tried; only when neither loads does the game start empty. The log says which way it went.
class CSaveFile {
public:
    enum class ERead { WHOLE, PARTLY, FAILED };
    // Reads a plain image. PARTLY: what it read is kept, but the file is not one to back up, and
    // the backup is read after it for the reader to take what the file lacked.
    using Reader = std::function<ERead(const std::vector<char>& plain)>;

    enum class ELoaded {
        NOTHING_SAVED, // neither the file nor a backup exists: a first start
        FILE,
        BACKUP, // the file did not load wholly; the backup did
        PART, // the file read only in part and no backup added to it
        NONE // files exist but none loads; the game starts empty
    };

    // looks_plain tells a plain image from an obfuscated one (see MakeSaveImagePlain).
    CSaveFile(std::string path, DataFilter save_filter, DataFilter load_filter,
              PlainImageTest looks_plain);

    ELoaded Load(const Reader& read);
    // Writes the plain image through the save filter; false (logged) when the file could not be
    // replaced, which then keeps its old content.
    bool Save(std::vector<char> plain);
    // A first start leaves an empty file, which loads as nothing saved; an existing file is left
    // as it is. False when it could not be made.
    bool CreateEmptyIfMissing();
    // Whether a save could begin at all (the folder takes a new file); when not, the reason is
    // kept as the save failure. Nothing is written.
    bool CheckWritable();
    // Writes the plain image, through the save filter, to "<name>.<tag>" beside the file (or
    // ".<tag>.N", never over another file) and gives that path; empty, with the reason kept as
    // the save failure, when it could not be written.
    std::string KeepCopy(std::vector<char> plain, const char* tag);

    const std::string& GetPath() const { return _path; }
    std::string GetBackupPath() const;
    // Where the last Load moved the files that did not load wholly.
    const std::vector<std::string>& GetKeptAside() const { return _kept_aside; }
    // Why the last Save failed ("write failed (No space left on device)"); empty after one that
    // did not.
    const std::string& GetSaveFailure() const { return _save_failure; }

    // For tests of a save cut short: every later write stops after that many bytes, as if the
    // program died there, and reports failure.
    void InterruptWritesAfter(size_t bytes) { _interrupt_after = bytes; }

private:
    // Reads one candidate; a damaged one is moved aside.
    ERead LoadFrom(const std::string& path, const Reader& read);

    std::string _path;
    DataFilter _save_filter = nullptr;
    DataFilter _load_filter = nullptr;
    PlainImageTest _looks_plain = nullptr;
    // The file now under _path loaded well or was written by this run: worth backing up.
    bool _target_good = false;
    std::vector<std::string> _kept_aside;
    std::string _save_failure;
    size_t _interrupt_after = std::numeric_limits<size_t>::max();
};

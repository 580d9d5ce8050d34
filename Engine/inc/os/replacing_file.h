#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace ovra::os {

// The one safe way to replace a disk file. The new content goes to a temporary file in the
// target's folder; Commit flushes it to the disk and renames it over the target, so the target's
// name always shows either the whole old file or the whole new one, whatever fails or however
// the program ends. Until Commit succeeds the old file stays as it was; a writer that goes
// without a successful Commit removes its temporary file. Every failure is logged as a warning
// with the target's name and the system's reason.
//
// With keep_backup, the file being replaced stays beside the new one as BackupName(path), so a
// save that later proves unreadable still has its last good copy.
class CReplacingFile {
public:
    explicit CReplacingFile(const char* path, bool keep_backup = false);
    ~CReplacingFile();
    CReplacingFile(const CReplacingFile&) = delete;
    CReplacingFile& operator=(const CReplacingFile&) = delete;

    // False when the temporary file could not be made, or the disk has no room for its first
    // block (see GetFailure).
    bool IsOpen() const { return _stream != nullptr; }
    // The temporary file, for writers that take a C stream; null when it could not be made.
    FILE* GetStream() const { return _stream; }
    // Writes all size bytes; a short write fails the replacement.
    bool Write(const void* data, size_t size);
    // For writers through GetStream that saw a short count: Commit will refuse the content.
    void Fail() { _failed = true; }
    // Flushes, syncs and closes the temporary file, then renames it over the target. False when
    // this or any earlier step failed; the target then keeps its old content.
    bool Commit();
    // What went wrong first, with the system's reason ("write failed (No space left on
    // device)"); empty while nothing did.
    const std::string& GetFailure() const { return _failure; }

    static std::string BackupName(const std::string& path) { return path + ".bak"; }

private:
    void Failed(const char* step);
    bool Finish(const char* step);
    void KeepBackup() const;
    void Discard();

    std::string _path;
    std::string _temporary;
    std::string _failure;
    FILE* _stream = nullptr;
    bool _keep_backup = false;
    bool _failed = false;
    bool _done = false;
};

// Replaces the file at path with size bytes of data in one safe step (see CReplacingFile).
bool replace_file(const char* path, const void* data, size_t size, bool keep_backup = false);

// Whether a file of that name is one a writer has not committed yet: its temporary file or its
// backup's next name.
bool is_temporary_name(std::string_view name);

// Removes the temporary files that writers killed before Commit left in the folder, and gives
// how many went. Only for a program that holds the folder for itself (a lock of its own), since
// a running writer's temporary file looks the same. With of_file, only those of the file of that
// name (in a folder shared with other programs).
int remove_stale_temporaries(const std::string& folder, std::string_view of_file = {});

} // namespace ovra::os

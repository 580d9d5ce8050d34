#include "save_file.h"

#include "save_file_aside.h"
#include "save_file_link.h"

#include "core/accessors.h"
#include "kernel/log.h"
#include "kernel/log_warning.h"
#include "kernel/store.h"
#include "os/replacing_file.h"

#include <filesystem>
#include <optional>
#include <system_error>

namespace {

// Tags for the second names of files kept aside, handed to KeepAside and FreeNameBeside.
constexpr const char* damaged_tag = "damaged";
constexpr const char* too_large_tag = "too-large";
constexpr const char* newer_tag = "newer";

// An empty file holds nothing to lose: a cut write on a disk that did not keep its sync.
bool has_content(const std::string& path)
{
    // With an error code, file_size gives the largest size on failure, so the error must be
    // checked too. A missing file, a folder or a pipe counts as no content.
    std::error_code error;
    return std::filesystem::file_size(path, error) > 0 && !error;
}

} // namespace

// Load treats _path differing from _link as the file being a link.
CSaveFile::CSaveFile(std::string path, DataFilter save_filter, DataFilter load_filter,
                     PlainImageTest looks_plain, size_t max_bytes)
    : _path(FollowedSaveLink(path)), _link(std::move(path)), _save_filter(save_filter), _load_filter(load_filter),
      _looks_plain(looks_plain), _max_bytes(max_bytes)
{
}

std::string CSaveFile::GetBackupPath() const
{
    // While the link's target is missing, the backup is looked for beside the link.
    return ovra::os::CReplacingFile::BackupName(_link_missing ? _link : _path);
}

CSaveFile::ELoaded CSaveFile::Load(const Reader& read)
{
    // Cleared on every load, so nothing from an earlier Load carries over.
    _target_good = false;
    _newer = false;
    _kept_aside.clear();
    _held.clear();
    _link_missing = _link != _path && IsMissingLinkTarget(_path);
    if (_link_missing) {
        ovra::kernel::log_warning("Save file: %s is a link to %s, which is missing; nothing is "
                                  "saved while it is.",
                                  _link, _path);
        return ELoaded::LINK_MISSING;
    }
    const std::string backup = GetBackupPath();
    std::error_code error;
    // Both cases only warn: has_content then finds no content, so such a path is never read.
    if (std::filesystem::is_directory(_path, error))
        ovra::kernel::log_warning("Save file: %s is a folder; it is not read, and nothing can be "
                                  "saved in its place.",
                                  _path);
    else if (std::filesystem::exists(_path, error) &&
             !std::filesystem::is_regular_file(_path, error))
        ovra::kernel::log_warning("Save file: %s is not a regular file (a pipe or a device); it "
                                  "is not read, and the next save puts a file in its place.",
                                  _path);
    const bool file_saved = has_content(_path);
    const bool backup_saved = has_content(backup);
    // An empty or missing file is not read, and so is never kept aside.
    const ERead from_file = file_saved ? LoadFrom(_path, read) : ERead::FAILED;
    if (from_file == ERead::WHOLE) {
        _target_good = true;
        return ELoaded::FILE;
    }
    // A file read only in part is completed from the backup, as far as the reader merges.
    const ERead from_backup =
        from_file == ERead::NEWER || !backup_saved ? ERead::FAILED : LoadFrom(backup, read);
    // A newer backup wins over a file that read partly: the result is NEWER and saves stay off.
    if (from_file == ERead::NEWER || from_backup == ERead::NEWER) {
        _newer = true;
        ovra::kernel::log_warning("Save file: %s was written by a newer version of the game; it "
                                  "is kept as it is and nothing is saved over it.",
                                  from_file == ERead::NEWER ? _path : backup);
        return ELoaded::NEWER;
    }
    // WHOLE or PARTLY from the backup both give BACKUP, whatever the file gave.
    if (from_backup != ERead::FAILED) {
        ovra::kernel::log_warning("Save file: %s loaded from its backup %s.", _path, backup);
        return ELoaded::BACKUP;
    }
    if (from_file == ERead::PARTLY)
        return ELoaded::PART;
    // Kept copies are tried only when both the file and the backup are empty or missing; damaged
    // files that are present lead to NONE.
    if (!file_saved && !backup_saved)
        return LoadKeptCopy(read);
    ovra::kernel::log_warning("Save file: neither %s nor its backup loads; starting empty.", _path);
    return ELoaded::NONE;
}

CSaveFile::ELoaded CSaveFile::LoadBackupOverNewer(const Reader& read)
{
    // Only after a load that set _newer; otherwise nothing changes.
    if (!_newer)
        return ELoaded::NEWER;
    const std::string aside = KeepAside(_path, newer_tag);
    if (aside.empty()) {
        ovra::kernel::log_warning("Save file: %s could not be kept aside; it stays the file.",
                                  _path);
        return ELoaded::NEWER;
    }
    ovra::kernel::log_warning("Save file: %s, a newer version's, is kept as %s; its backup is "
                              "read instead.",
                              _path, aside);
    _kept_aside = {aside};
    const std::string backup = GetBackupPath();
    const ERead from_backup = has_content(backup) ? LoadFrom(backup, read) : ERead::FAILED;
    // Here _newer stays set, so Save still refuses.
    if (from_backup == ERead::NEWER || from_backup == ERead::FAILED) {
        ovra::kernel::log_warning("Save file: the backup %s does not load either.", backup);
        return from_backup == ERead::NEWER ? ELoaded::NEWER : ELoaded::NONE;
    }
    // The file under the name is the newer one, kept aside: nothing to back up over the backup.
    _newer = false;
    _target_good = false;
    return from_backup == ERead::WHOLE ? ELoaded::BACKUP : ELoaded::PART;
}

CSaveFile::ELoaded CSaveFile::LoadBackupBesideMissingLink(const Reader& read)
{
    bool too_large = false;
    const std::string backup = GetBackupPath();
    // ReadCandidate rather than LoadFrom: nothing is kept aside, and only a whole read counts.
    // _link_missing stays set, so saves stay off.
    if (!_link_missing || !has_content(backup) ||
        ReadCandidate(backup, read, too_large) != ERead::WHOLE) {
        ovra::kernel::log_warning("Save file: the backup %s does not load.", backup);
        return ELoaded::NONE;
    }
    ovra::kernel::log_warning("Save file: played from the backup %s, unsaved.", backup);
    return ELoaded::BACKUP;
}

// The name is free now; another file may take it before it is used.
std::string CSaveFile::GetNewerKeptPath() const { return FreeNameBeside(_path, newer_tag); }

CSaveFile::ELoaded CSaveFile::LoadKeptCopy(const Reader& read)
{
    // The file's copies, tagged damaged or kept, come before the backup's, tagged damaged only,
    // and are tried first.
    std::vector<std::string> copies = KeptCopies(_path, {damaged_tag, "kept"});
    for (std::string& copy : KeptCopies(GetBackupPath(), {damaged_tag}))
        copies.push_back(std::move(copy));
    if (copies.empty())
        return ELoaded::NOTHING_SAVED;
    // A start that finds only copies kept aside is no first start: what they hold comes back.
    for (const std::string& copy : copies) {
        bool too_large = false;
        // ReadCandidate, so a copy that fails is not given another name.
        const ERead result = ReadCandidate(copy, read, too_large);
        if (result == ERead::WHOLE || result == ERead::PARTLY) {
            ovra::kernel::log_warning("Save file: %s is missing; loaded from the copy kept as %s.",
                                      _path, copy);
            _kept_aside = {copy};
            return ELoaded::KEPT_COPY;
        }
    }
    ovra::kernel::log_warning("Save file: %s is missing and no copy kept aside loads (%s "
                              "first); starting empty.",
                              _path, copies.front());
    // With none loading, the first copy is the one reported.
    _kept_aside = {copies.front()};
    return ELoaded::NONE;
}

CSaveFile::ERead CSaveFile::ReadCandidate(const std::string& path, const Reader& read,
                                          bool& too_large) const
{
    std::optional<std::vector<char>> image = ReadBounded(path, _max_bytes, too_large);
    if (too_large) {
        ovra::kernel::log_warning("Save file: %s is longer than the %zu bytes it can need; it "
                                  "is not read.",
                                  path, _max_bytes);
        return ERead::FAILED;
    }
    // A file that could not be read at all fails the same way as one that is too large, without
    // the warning.
    if (!image)
        return ERead::FAILED;
    if (!MakeSaveImagePlain(*image, _load_filter, _looks_plain)) {
        ovra::kernel::log_warning("Save file: %s is neither a plain nor an obfuscated save.",
                                  path);
        return ERead::FAILED;
    }
    // The reader's result is passed on as it is.
    return read(*image);
}

CSaveFile::ERead CSaveFile::ReadBackup(const Reader& read) const
{
    bool too_large = false;
    const std::string backup = GetBackupPath();
    return has_content(backup) ? ReadCandidate(backup, read, too_large) : ERead::FAILED;
}

CSaveFile::ERead CSaveFile::LoadFrom(const std::string& path, const Reader& read)
{
    bool too_large = false;
    const ERead result = ReadCandidate(path, read, too_large);
    // PARTLY and FAILED files are kept aside; a newer build's file is left as it is.
    if (result != ERead::WHOLE && result != ERead::NEWER)
        KeepAsideOrHold(path, too_large ? too_large_tag : damaged_tag);
    return result;
}

// The file keeps its own name too, so that there is never a moment without it: the next save
// replaces it there, and a kill or a full disk before that leaves it where it was.
void CSaveFile::KeepAsideOrHold(const std::string& path, const char* tag)
{
    // An empty name means it could not be kept aside.
    const std::string aside = KeepAside(path, tag);
    if (aside.empty()) {
        ovra::kernel::log_warning("Save file: %s does not load wholly and could not be kept "
                                  "aside; nothing is saved over it until it is.",
                                  path);
        _held.emplace_back(path, tag);
        return;
    }
    ovra::kernel::log_warning("Save file: %s does not load wholly; it is kept as %s.", path,
                              aside);
    _kept_aside.push_back(aside);
}

bool CSaveFile::KeepHeldFiles()
{
    // KeepAsideOrHold adds new failures back to _held, so the old list is taken out first; clear
    // gives the moved-from vector a known state.
    std::vector<std::pair<std::string, const char*>> held = std::move(_held);
    _held.clear();
    for (const auto& [path, tag] : held)
        KeepAsideOrHold(path, tag);
    return _held.empty();
}

bool CSaveFile::Save(std::vector<char> plain)
{
    // Each refusal comes before anything is touched on disk.
    if (_newer) {
        ovra::kernel::log_warning("Save file: %s is a newer version's; it is not saved over.",
                                  _path);
        return false;
    }
    if (_link_missing) {
        ovra::kernel::log_warning("Save file: %s leads to the missing %s; it is not saved.", _link,
                                  _path);
        return false;
    }
    // Another copy that took the folder over saves its own players there: writing over them
    // would lose whatever that copy saved.
    _folder_taken = ovra::kernel::store.IsValid() && !ovra::kernel::store->HoldsFolder();
    if (_folder_taken) {
        _save_failure = "another copy of the game has taken the save folder over";
        return false;
    }
    // A save would replace a damaged file that has not been kept aside yet.
    if (!KeepHeldFiles()) {
        _save_failure = "the damaged file could not be kept aside";
        return false;
    }
    // The filter changes only this function's copy of the image.
    if (_save_filter)
        _save_filter(plain.data(), static_cast<unsigned>(plain.size()));
    ovra::os::CReplacingFile file(_path.c_str(), _target_good);
    // A test's cut write is never committed: the old file stays under its name.
    if (plain.size() > _interrupt_after) {
        file.Write(plain.data(), _interrupt_after);
        ovra::kernel::log_warning("Save file: the write of %s was cut short.", _path);
        _save_failure = "cut short";
        return false; // the temporary file goes with the writer, as after a crash
    }
    // A failure in either Write or Commit leaves the old content in place.
    if (!file.Write(plain.data(), plain.size()) || !file.Commit()) {
        _save_failure = file.GetFailure();
        ovra::kernel::log_warning("Save file: %s was not written (%s); it keeps its old content.",
                                  _path, _save_failure);
        return false;
    }
    // The file now under the name is this run's, so the next save backs it up.
    _target_good = true;
    _save_failure.clear();
    // One line a save, so that a player's log shows what was kept and when.
    if (ovra::kernel::log.IsValid())
        ovra::kernel::log->Info("Save file: %s saved.", _path.c_str());
    return true;
}

bool CSaveFile::CheckWritable()
{
    // The first step of every save, abandoned: it leaves nothing behind.
    const ovra::os::CReplacingFile probe(_path.c_str());
    // The probe is destroyed without Commit.
    if (probe.IsOpen())
        return true;
    _save_failure = probe.GetFailure();
    ovra::kernel::log_warning("Save file: %s cannot be written (%s).", _path, _save_failure);
    return false;
}

// Unlike Save, none of its refusals apply here. A success leaves the last save failure as it was.
std::string CSaveFile::KeepCopy(std::vector<char> plain, const char* tag)
{
    if (_save_filter)
        _save_filter(plain.data(), static_cast<unsigned>(plain.size()));
    const std::string copy = FreeNameBeside(_path, tag);
    if (copy.empty()) {
        ovra::kernel::log_warning("Save file: no free name for a copy of %s.", _path);
        _save_failure = "no free name for a copy";
        return {};
    }
    ovra::os::CReplacingFile file(copy.c_str());
    if (!file.Write(plain.data(), plain.size()) || !file.Commit()) {
        ovra::kernel::log_warning("Save file: no copy of %s could be kept.", _path);
        _save_failure = file.GetFailure();
        return {};
    }
    ovra::kernel::log_warning("Save file: a copy of %s is kept as %s.", _path, copy);
    return copy;
}

bool CSaveFile::CreateEmptyIfMissing()
{
    std::error_code error;
    // When exists fails, the file is created anyway; replace_file with no data makes it empty.
    if (std::filesystem::exists(_path, error))
        return true;
    return ovra::os::replace_file(_path.c_str(), nullptr, 0);
}

#include "save_file.h"

#include "core/accessors.h"
#include "kernel/log.h"
#include "kernel/log_warning.h"
#include "os/replacing_file.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>

namespace {

// The whole file, or nothing when it cannot be read.
std::optional<std::vector<char>> read_all(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    std::vector<char> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (file.bad())
        return std::nullopt;
    return bytes;
}

// "<path>.<tag>", or "<path>.<tag>.N" with the first N that no file has; empty when none is
// free.
std::string free_name_beside(const std::string& path, const char* tag)
{
    for (int n = 1; n < 1000; ++n) {
        const std::string name =
            path + "." + tag + (n > 1 ? "." + std::to_string(n) : std::string());
        std::error_code error;
        if (!std::filesystem::exists(name, error) && !error)
            return name;
    }
    return {};
}

// Gives the file a name no other file has, beside it; empty when it could not be moved.
std::string move_aside(const std::string& path)
{
    const std::string aside = free_name_beside(path, "damaged");
    std::error_code error;
    if (!aside.empty())
        std::filesystem::rename(path, aside, error);
    return aside.empty() || error ? std::string() : aside;
}

} // namespace

CSaveFile::CSaveFile(std::string path, DataFilter save_filter, DataFilter load_filter,
                     PlainImageTest looks_plain)
    : _path(std::move(path)), _save_filter(save_filter), _load_filter(load_filter),
      _looks_plain(looks_plain)
{
}

std::string CSaveFile::GetBackupPath() const { return ovra::os::CReplacingFile::BackupName(_path); }

CSaveFile::ELoaded CSaveFile::Load(const Reader& read)
{
    // An empty file holds nothing to lose: a cut write on a disk that did not keep its sync.
    const auto has_content = [](const std::string& path) {
        std::error_code error;
        return std::filesystem::file_size(path, error) > 0 && !error;
    };
    _target_good = false;
    _kept_aside.clear();
    const std::string backup = GetBackupPath();
    const bool file_saved = has_content(_path);
    const bool backup_saved = has_content(backup);
    const ERead from_file = file_saved ? LoadFrom(_path, read) : ERead::FAILED;
    if (from_file == ERead::WHOLE) {
        _target_good = true;
        return ELoaded::FILE;
    }
    // A file read only in part is completed from the backup, as far as the reader merges.
    if (backup_saved && LoadFrom(backup, read) != ERead::FAILED) {
        ovra::kernel::log_warning("Save file: %s loaded from its backup %s.", _path, backup);
        return ELoaded::BACKUP;
    }
    if (from_file == ERead::PARTLY)
        return ELoaded::PART;
    if (!file_saved && !backup_saved)
        return ELoaded::NOTHING_SAVED;
    ovra::kernel::log_warning("Save file: neither %s nor its backup loads; starting empty.", _path);
    return ELoaded::NONE;
}

CSaveFile::ERead CSaveFile::LoadFrom(const std::string& path, const Reader& read)
{
    ERead result = ERead::FAILED;
    if (std::optional<std::vector<char>> image = read_all(path)) {
        if (MakeSaveImagePlain(*image, _load_filter, _looks_plain))
            result = read(*image);
        else
            ovra::kernel::log_warning("Save file: %s is neither a plain nor an obfuscated save.",
                                      path);
    }
    if (result == ERead::WHOLE)
        return result;
    const std::string aside = move_aside(path);
    if (aside.empty()) {
        ovra::kernel::log_warning(
            "Save file: %s does not load wholly and could not be moved aside.", path);
    } else {
        ovra::kernel::log_warning("Save file: %s does not load wholly; it is kept as %s.", path,
                                  aside);
        _kept_aside.push_back(aside);
    }
    return result;
}

bool CSaveFile::Save(std::vector<char> plain)
{
    if (_save_filter)
        _save_filter(plain.data(), static_cast<unsigned>(plain.size()));
    ovra::os::CReplacingFile file(_path.c_str(), _target_good);
    if (plain.size() > _interrupt_after) {
        file.Write(plain.data(), _interrupt_after);
        ovra::kernel::log_warning("Save file: the write of %s was cut short.", _path);
        _save_failure = "cut short";
        return false; // the temporary file goes with the writer, as after a crash
    }
    if (!file.Write(plain.data(), plain.size()) || !file.Commit()) {
        _save_failure = file.GetFailure();
        ovra::kernel::log_warning("Save file: %s was not written (%s); it keeps its old content.",
                                  _path, _save_failure);
        return false;
    }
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
    if (probe.IsOpen())
        return true;
    _save_failure = probe.GetFailure();
    ovra::kernel::log_warning("Save file: %s cannot be written (%s).", _path, _save_failure);
    return false;
}

std::string CSaveFile::KeepCopy(std::vector<char> plain, const char* tag)
{
    if (_save_filter)
        _save_filter(plain.data(), static_cast<unsigned>(plain.size()));
    const std::string copy = free_name_beside(_path, tag);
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
    if (std::filesystem::exists(_path, error))
        return true;
    return ovra::os::replace_file(_path.c_str(), nullptr, 0);
}

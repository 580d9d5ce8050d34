#include "save_notices.h"

#include <filesystem>

namespace {

std::optional<SaveNotice::EKind> kind_of(CSaveFile::ELoaded loaded)
{
    switch (loaded) {
    case CSaveFile::ELoaded::BACKUP: return SaveNotice::RESTORED;
    case CSaveFile::ELoaded::PART: return SaveNotice::PLAYERS_LOST;
    case CSaveFile::ELoaded::NONE: return SaveNotice::ALL_LOST;
    case CSaveFile::ELoaded::KEPT_COPY:
        return SaveNotice::FROM_COPY;
    default: return std::nullopt;
    }
}

} // namespace

std::optional<SaveNotice> CSaveNotices::TakeNew(const CSaveFile& file, CSaveFile::ELoaded loaded)
{
    if (!_load_told) {
        _load_told = true;
        if (const std::optional<SaveNotice::EKind> kind = kind_of(loaded)) {
            const auto& aside = file.GetKeptAside();
            return SaveNotice{*kind, aside.empty() ? file.GetPath() : aside.front(), {}};
        }
    }
    if (!_added.empty()) {
        SaveNotice added = std::move(_added.front());
        _added.pop_front();
        return added;
    }
    const std::string& failure = file.GetSaveFailure();
    if (failure.empty()) {
        _failure_told.reset();
        return std::nullopt;
    }
    // A folder taken over after saves that failed (a read-only start) is told as well: the
    // player was promised a save at the next chance, which this copy no longer makes.
    const SaveNotice::EKind kind =
        file.IsFolderTaken() ? SaveNotice::FOLDER_TAKEN : SaveNotice::SAVE_FAILED;
    if (_failure_told == kind)
        return std::nullopt;
    _failure_told = kind;
    return SaveNotice{kind, std::filesystem::path(file.GetPath()).parent_path().string(), failure};
}

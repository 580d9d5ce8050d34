/*
 * Finds how a name is spelled on disk when its letter case may differ from the disk's.
 * find_disk_name_ignoring_case walks the name one part at a time. It keeps each part that exists
 * as written and replaces any other with the entry that entry_ignoring_case picks, so every later
 * check runs in the folder already corrected.
 */
#include "kernel/file_system/impl/disk_name.h"

#include "kernel/file_system/impl/pak_format.h"

#include <filesystem>
#include <system_error>

namespace ovra::kernel_impl {
namespace {

namespace fs = std::filesystem;

// symlink_status does not follow links, so a dangling link counts as present; a status that cannot
// be read counts as absent.
bool exists_as_written(const fs::path& path)
{
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

// The entry of folder that equals part but for letter case, the first in name order.
std::optional<std::string> entry_ignoring_case(const fs::path& folder, const std::string& part)
{
    const std::string wanted = normalize_pak_name(part);
    std::optional<std::string> found;
    std::error_code error;
    // An empty folder means the current one; a scan error ends the loop and keeps whatever was
    // found so far.
    for (fs::directory_iterator entry(folder.empty() ? fs::path(".") : folder, error), end;
         !error && entry != end; entry.increment(error)) {
        std::string name = entry->path().filename().string();
        if (normalize_pak_name(name) == wanted && (!found || name < *found))
            found = std::move(name);
    }
    return found;
}

} // namespace

std::optional<std::string> find_disk_name_ignoring_case(const char* name)
{
    const fs::path written(name);
    fs::path found = written.root_path();
    for (const fs::path& part : written.relative_path()) {
        const std::string text = part.string();
        // Example: Data/Title.ogg with data/title.OGG on disk turns Data into data, then Title.ogg
        // into title.OGG, inside data.
        if (text.empty() || text == "." || text == ".." || exists_as_written(found / part)) {
            found /= part;
            continue;
        }
        const std::optional<std::string> entry = entry_ignoring_case(found, text);
        if (!entry)
            return std::nullopt;
        found /= *entry;
    }
    return found.string();
}

} // namespace ovra::kernel_impl

/*
 * Checks a folder name taken from data and turns it into the canonical path of an existing folder
 * inside the program's folder. The name is checked as text first: only plain characters, then only
 * plain parts. After that both paths are made canonical, which follows links, so that the final
 * containment test compares resolved paths. Every refusal logs its reason through Refuse and
 * returns nothing.
 */
#include "Scenes/Menu/program_folder_path.h"

#include "core/accessors.h"
#include "kernel/log.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace {

namespace fs = std::filesystem;

void Refuse(const std::string& name, const char* reason)
{
    // Without a log the refusal is silent, but ProgramSubfolder still returns nothing.
    if (ovra::kernel::log.IsValid())
        ovra::kernel::log->Warning("Extras: folder '%s' refused - %s.", name.c_str(), reason);
}

bool IsPlainCharacter(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == ' ' || c == '_' || c == '-' ||
           c == '.' || c == '/';
}

// Every part between the slashes is a plain name: not empty, not "." or "..".
bool HasPlainParts(const std::string& name)
{
    size_t start = 0;
    // The test is <= rather than < so that a trailing '/' yields one more, empty part and is
    // refused: "Extras/" gives "Extras" and then "". A leading '/' gives an empty first part, so
    // absolute names fail as well.
    while (start <= name.size()) {
        // find returns npos for the last part, and min turns that into the end of the name.
        const size_t end = std::min(name.find('/', start), name.size());
        const std::string part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..")
            return false;
        start = end + 1;
    }
    return true;
}

bool IsInside(const fs::path& folder, const fs::path& root)
{
    // Compares whole path components, not characters, so "/game/ab" does not count as inside
    // "/game/a". The folder is inside when every component of the root matches the folder's
    // leading components.
    const auto [root_end, folder_at] = std::mismatch(root.begin(), root.end(), folder.begin(), folder.end());
    return root_end == root.end();
}

} // namespace

std::optional<std::string> ProgramSubfolder(const std::string& program_folder,
                                            const std::string& name)
{
    // all_of is true for an empty name, which goes on as the program's folder itself.
    if (!std::all_of(name.begin(), name.end(), IsPlainCharacter)) {
        Refuse(name, "only letters, digits, spaces, '_', '-', '.' and '/' are allowed");
        return std::nullopt;
    }
    if (!name.empty() && !HasPlainParts(name)) {
        Refuse(name, "not a relative path of plain names");
        return std::nullopt;
    }
    std::error_code error;
    const fs::path root = fs::canonical(program_folder, error);
    if (error) {
        Refuse(name, "the program's folder is unknown");
        return std::nullopt;
    }
    // canonical resolves links inside the name, so a link that leads outside the root is caught by
    // the IsInside test below rather than here.
    const fs::path folder = fs::canonical(root / name, error);
    if (error || !fs::is_directory(folder, error)) {
        Refuse(name, "no such folder");
        return std::nullopt;
    }
    if (!IsInside(folder, root)) {
        Refuse(name, "it leads out of the program's folder");
        return std::nullopt;
    }
    return folder.string();
}

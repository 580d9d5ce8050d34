/*
 * Creates and finds copies of a file kept beside it under a tag name, and reads a file without
 * ever holding more than a given number of bytes. names_of_tag lists the names in the file's
 * folder that have the tag's shape. KeepAside first reuses such a name when it is already the same
 * file; otherwise it takes a free name from FreeNameBeside and tries a hard link, then a full
 * copy. KeptCopies gathers the tagged names of several tags and orders them by write time.
 * ReadBounded stands apart from the rest.
 */
#include "save_file_aside.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The names a tag gives copies of path that exist: "<path>.<tag>" and "<path>.<tag>.N".
std::vector<std::string> names_of_tag(const std::string& path, const char* tag)
{
    const fs::path file(path);
    // Only the file name is matched, since the folder's entries are compared by file name alone.
    const std::string stem = file.filename().string() + "." + tag;
    std::vector<std::string> names;
    std::error_code error;
    // A bare name with no folder part is looked for in the current folder.
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    // With the error_code overload, a folder that cannot be opened gives an empty run and so no
    // names.
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name.compare(0, stem.size(), stem) != 0)
            continue;
        const std::string number = name.substr(stem.size());
        // For stem "config.xml.damaged": "config.xml.damaged" and "config.xml.damaged.12" pass,
        // while "config.xml.damaged.x", "config.xml.damaged." and "config.xml.damagedX" do not.
        const bool numbered = number.size() > 1 && number[0] == '.' &&
                              std::all_of(number.begin() + 1, number.end(),
                                          [](char c) { return c >= '0' && c <= '9'; });
        if (number.empty() || numbered)
            names.push_back((folder / name).string());
    }
    return names;
}

} // namespace

std::string FreeNameBeside(const std::string& path, const char* tag)
{
    // n = 1 gives the name with no number, so numbering starts at ".2"; after 999 tries the answer
    // is empty.
    for (int n = 1; n < 1000; ++n) {
        const std::string name =
            path + "." + tag + (n > 1 ? "." + std::to_string(n) : std::string());
        std::error_code error;
        // A name whose existence could not be checked is not taken.
        if (!fs::exists(name, error) && !error)
            return name;
    }
    return {};
}

std::string KeepAside(const std::string& path, const char* tag)
{
    std::error_code error;
    // Reusing a name that already is this file keeps repeated calls from adding one more link each
    // time.
    for (const std::string& name : names_of_tag(path, tag))
        if (fs::equivalent(path, name, error))
            return name;
    const std::string aside = FreeNameBeside(path, tag);
    if (aside.empty())
        return {};
    // A hard link shares the file's data, so it needs no room for a second copy.
    fs::create_hard_link(path, aside, error);
    if (!error)
        return aside;
    // A copy costs room the disk may not have; one cut short is no copy.
    error.clear();
    if (fs::copy_file(path, aside, error) && !error)
        return aside;
    // Removes whatever part of the copy was written.
    fs::remove(aside, error);
    return {};
}

std::vector<std::string> KeptCopies(const std::string& path,
                                    std::initializer_list<const char*> tags)
{
    std::vector<std::pair<fs::file_time_type, std::string>> found;
    for (const char* tag : tags) {
        for (std::string& name : names_of_tag(path, tag)) {
            std::error_code error;
            const fs::file_time_type written = fs::last_write_time(name, error);
            // Entries whose time cannot be read, or that are not regular files, are left out.
            if (!error && fs::is_regular_file(name, error))
                found.emplace_back(written, std::move(name));
        }
    }
    // The stable sort keeps tag order, then folder order, among copies written at the same time.
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<std::string> copies;
    for (auto& [written, name] : found)
        copies.push_back(std::move(name));
    return copies;
}

std::optional<std::vector<char>> ReadBounded(const std::string& path, size_t max_bytes,
                                             bool& too_large)
{
    // Reset first, so that every other way out leaves it false.
    too_large = false;
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    // The size on disk is a first answer; the read itself stops one byte past the bound, so a
    // file that grows meanwhile costs no more.
    std::error_code error;
    // When the size cannot be read, the bounded read below decides.
    if (const auto size = fs::file_size(path, error); !error && size > max_bytes) {
        too_large = true;
        return std::nullopt;
    }
    std::vector<char> bytes;
    char block[65536];
    // At most max_bytes + 1 bytes are read in total. With max_bytes 10, the first read asks for
    // min(65536, 11) = 11 bytes; if 11 arrive, the size 11 exceeds 10 and the loop stops.
    while (file && bytes.size() <= max_bytes) {
        file.read(block, static_cast<std::streamsize>(
                             std::min(sizeof block, max_bytes + 1 - bytes.size())));
        bytes.insert(bytes.end(), block, block + file.gcount());
    }
    // bad() marks a read error; reaching the end sets only eof and fail, which still give the
    // bytes read.
    if (file.bad())
        return std::nullopt;
    if (bytes.size() > max_bytes) {
        too_large = true;
        return std::nullopt;
    }
    return bytes;
}

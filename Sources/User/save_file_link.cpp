/*
 * Resolves a save path that is a symbolic link to where the file lies, and tells whether a link's
 * target can be made.
 */
#include "save_file_link.h"

#include <filesystem>
#include <system_error>

std::string FollowedSaveLink(const std::string& path)
{
    std::error_code error;
    if (!std::filesystem::is_symlink(path, error))
        return path;
    const std::filesystem::path target = std::filesystem::canonical(path, error);
    if (!error)
        return target.string();
    // canonical fails when the target does not exist; the link's own text is then read and taken
    // relative to the link's folder.
    const std::filesystem::path pointed = std::filesystem::read_symlink(path, error);
    if (error)
        return path;
    return (std::filesystem::path(path).parent_path() / pointed).lexically_normal().string();
}

bool IsMissingLinkTarget(const std::string& target)
{
    std::error_code error;
    // A missing target whose folder exists is not missing in this sense: it can be created there.
    return !std::filesystem::exists(target, error) &&
           !std::filesystem::is_directory(std::filesystem::path(target).parent_path(), error);
}

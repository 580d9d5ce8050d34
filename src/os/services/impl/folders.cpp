/*
 * Finds the folders the program works with: its own folder from /proc/self/exe, an install prefix
 * guessed from that folder, and a per-user data folder that is created when missing.
 * find_work_folder takes XDG_DATA_HOME or the home folder, and make_folders then creates each
 * ancestor in turn through make_folder, which also accepts a folder that already exists.
 */
#include "os/services/impl/folders.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ovra::os_impl {
namespace {

std::string home_folder()
{
    // HOME counts only when it is absolute; otherwise the password entry for the real user id
    // answers.
    if (const char* home = std::getenv("HOME"); home && home[0] == '/')
        return home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir)
        return entry->pw_dir;
    return {};
}

bool make_folders(const std::string& path)
{
    // The search starts at index 1 so that a leading '/' gives no empty prefix; for "/a/b" it
    // makes "/a" and then "/a/b".
    for (size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        if (!make_folder(path.substr(0, slash)))
            return false;
    }
    return make_folder(path);
}

} // namespace

bool find_exec_folder(std::string& folder)
{
    char program[PATH_MAX + 1];
    // readlink adds no '\0', so the returned length builds the string; a longer path comes back
    // cut at PATH_MAX.
    const ssize_t length = readlink("/proc/self/exe", program, PATH_MAX);
    if (length <= 0)
        return false;
    const std::string path(program, static_cast<size_t>(length));
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return false;
    folder = path.substr(0, slash);
    return true;
}

std::string install_prefix_of(const std::string& exec_folder)
{
    for (const char* prefix : {"/opt", "/usr/local"}) {
        if (starts_with_folder_no_case(exec_folder, prefix))
            return prefix;
    }
    return "/usr";
}

bool find_work_folder(std::string& folder)
{
    const char* data_home = std::getenv("XDG_DATA_HOME");
    if (data_home && data_home[0] == '/') {
        folder = data_home;
    } else {
        const std::string home = home_folder();
        if (home.empty())
            return false;
        folder = home + "/.local/share";
    }
    // Trailing slashes are dropped so that later joins do not double them; a bare "/" stays.
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return make_folders(folder);
}

bool is_folder(const char* path)
{
    struct stat info {};
    return stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

bool make_folder(const std::string& path)
{
    if (mkdir(path.c_str(), 0755) == 0)
        return true;
    return errno == EEXIST && is_folder(path.c_str());
}

bool starts_with_folder_no_case(const std::string& path, const std::string& prefix)
{
    if (path.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(path[i])) !=
            std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    }
    // The match must end at a folder boundary, so "/optical" does not lie below "/opt"; a prefix
    // that ends in '/' needs no further check.
    return path.size() == prefix.size() || path[prefix.size()] == '/' || prefix.back() == '/';
}

} // namespace ovra::os_impl

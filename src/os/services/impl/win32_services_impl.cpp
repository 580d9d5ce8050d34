/*
 * Implements the operating-system services with POSIX calls and SDL2. These cover C-library file
 * streams, finding and creating folders, handing web addresses and folders to the opener, local
 * time, message boxes and the pointer. The exec, apps and work folders are looked up on the first
 * call and kept in member strings, so later calls return pointers into those strings without a new
 * lookup. GetAppsFolder is derived from GetExecFolder. Null or empty arguments are turned away
 * with false, 0 or null before any system call.
 */
#include "os/services/impl/win32_services_impl.h"

#include "os/services/impl/folders.h"
#include "os/services/impl/message_box.h"
#include "os/services/impl/removable_drive.h"

#include "core/accessors.h"
#include "core/report.h"
#include "kernel/log.h"
#include "kernel/log_warning.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <sys/stat.h>
#include <unistd.h>

namespace ovra::os_impl {
namespace {

bool is_empty(const char* text) { return !text || text[0] == '\0'; }

bool is_separator(char c) { return c == '/' || c == '\\'; }

// The C library has no text mode here: "wt" and "at" open as "w" and "a". Every file is
// opened close-on-exec ('e'), so programs we start inherit none of them.
std::string stream_mode(const char* mode)
{
    // For example "rt" loses its 't' and gains 'e' to become "re", while "wbe" is left as it is
    // because it already holds an 'e'.
    std::string result(mode);
    std::erase(result, 't');
    if (result.find('e') == std::string::npos)
        result += 'e';
    return result;
}

} // namespace

core::singleton_ref<IOsServicesProvider> CreateOsServices()
{
    return core::make_singleton<CWin32Services, IOsServicesProvider>();
}

// stat succeeds for any kind of entry, folders included, which is why IsPathExist can simply
// forward here.
bool CWin32Services::IsFileExist(const char* path)
{
    if (is_empty(path))
        return false;
    struct stat info {};
    return stat(path, &info) == 0;
}

FILE* CWin32Services::OpenFile(const char* path, const char* mode)
{
    if (is_empty(path) || is_empty(mode))
        return nullptr;
    // fopen gives null on failure; the mode is first rewritten by stream_mode.
    return std::fopen(path, stream_mode(mode).c_str());
}

bool CWin32Services::CloseFile(FILE* stream)
{
    // A null stream counts as already closed and gives true; otherwise fclose must return 0.
    return !stream || std::fclose(stream) == 0;
}

int CWin32Services::ReadFile(void* destination, size_t element_size, size_t count, FILE* stream)
{
    if (!stream || !destination)
        return 0;
    // fread's count of whole elements read is narrowed to int; 0 also stands for a null stream or
    // destination.
    return static_cast<int>(std::fread(destination, element_size, count, stream));
}

bool CWin32Services::WriteString(const char* text, FILE* stream)
{
    if (!stream || !text)
        return false;
    // fputs returns a non-negative value on success and EOF, which is negative, on error.
    return std::fputs(text, stream) >= 0;
}

int CWin32Services::WriteFile(const void* source, size_t element_size, size_t count,
                              FILE* stream)
{
    if (!stream || !source)
        return 0;
    return static_cast<int>(std::fwrite(source, element_size, count, stream));
}

bool CWin32Services::SeekFile(FILE* stream, long offset, int origin)
{
    return stream && std::fseek(stream, offset, origin) == 0;
}

long CWin32Services::TellFile(FILE* stream)
{
    // A null stream gives 0, which a caller cannot tell from a stream at its start; ftell's own -1
    // on error is passed through.
    return stream ? std::ftell(stream) : 0;
}

bool CWin32Services::FlushFile(FILE* stream)
{
    return stream && std::fflush(stream) == 0;
}

bool CWin32Services::IsPathExist(const char* path)
{
    return IsFileExist(path);
}

bool CWin32Services::CreateFolder(const char* base, const char* relative, std::string* result)
{
    // The base must already exist; only the folders named in relative are made.
    if (is_empty(base) || !IsPathExist(base))
        return false;
    std::string path = base;
    // path.back() is safe here because is_empty already rejected an empty base.
    if (!is_separator(path.back()))
        path += '/';

    const std::string steps = relative ? relative : "";
    // Walks relative one character at a time and makes each folder as its end is reached. For
    // example, base "/data" and relative "a//b" start from "/data/". At the first '/',
    // make_folder("/data/a/") runs. At the second '/', nothing is added, because the character
    // before it is a separator, but make_folder("/data/a/") runs again. At the final 'b',
    // make_folder("/data/a/b") runs. A null relative skips the loop, and the result is the base
    // with a trailing '/'.
    for (size_t i = 0; i < steps.size(); ++i) {
        if (!is_separator(steps[i])) {
            path += steps[i];
            // Characters inside a name only accumulate; make_folder runs only at a separator or at
            // the last character of relative.
            if (i + 1 < steps.size())
                continue;
        } else if (i > 0 && !is_separator(steps[i - 1])) {
            path += '/';
        }
        if (!make_folder(path))
            return false;
    }
    if (result)
        *result = path;
    return true;
}

bool CWin32Services::IsFolderWritable(const char* path)
{
    // A path must be an existing folder with write access, and false is also returned while the
    // apps folder is unknown.
    if (is_empty(path) || !is_folder(path) || access(path, W_OK) != 0)
        return false;
    const std::string apps = GetAppsFolder();
    if (apps.empty())
        return false;
    // Folders that starts_with_folder_no_case places under the apps folder count as not writable
    // even when access allows writing.
    return !starts_with_folder_no_case(path, apps);
}

const char* CWin32Services::GetExecFolder()
{
    // On failure the report is raised and the pointer to the empty string is returned, so the next
    // call searches again.
    if (_exe_folder.empty() && !find_exec_folder(_exe_folder))
        OVRA_REPORT(core::report_crush,
                    "CWin32Services::GetExeFolder(): exe launched from strange place without "
                    "any slash.");
    return _exe_folder.c_str();
}

const char* CWin32Services::GetAppsFolder()
{
    if (_apps_folder.empty())
        _apps_folder = install_prefix_of(GetExecFolder());
    return _apps_folder.c_str();
}

const char* CWin32Services::GetWorkFolder()
{
    if (_work_folder.empty() && !find_work_folder(_work_folder)) {
        // Clearing drops anything find_work_folder left behind, so a failed lookup stays empty and
        // is retried on the next call.
        _work_folder.clear();
        OVRA_REPORT(core::report_crush,
                    "CWin32Services::GetWorkFolder(): can't get path to application data.");
    }
    return _work_folder.c_str();
}

bool CWin32Services::IsRemovableDrive(const char* path)
{
    return !is_empty(path) && is_on_removable_drive(path);
}

bool CWin32Services::SetCurrentFolder(const char* path)
{
    return !is_empty(path) && chdir(path) == 0;
}

std::string CWin32Services::GetCurrentFolder()
{
    char folder[PATH_MAX];
    // getcwd fails when the current folder's path does not fit in PATH_MAX bytes; the caller then
    // gets an empty string.
    return getcwd(folder, sizeof folder) ? std::string(folder) : std::string();
}

bool CWin32Services::Open(const char* target)
{
    if (is_empty(target))
        return false;
    // Anything is_web_address rejects is logged and refused before the opener is started.
    if (!is_web_address(target)) {
        kernel::log_warning("Open: refused '%s': only http and https addresses are opened.",
                            target);
        return false;
    }
    return _opener.Start(target);
}

bool CWin32Services::OpenW(const char* target)
{
    if (is_empty(target))
        return false;
    std::string folder = target;
    // Backslashes are turned into '/' so such paths still resolve; realpath then gives the
    // absolute path, with links resolved, that the opener receives.
    std::replace(folder.begin(), folder.end(), '\\', '/');
    char absolute[PATH_MAX];
    if (!is_folder(folder.c_str()) || !realpath(folder.c_str(), absolute)) {
        kernel::log_warning("OpenW: refused '%s': not an existing folder.", target);
        return false;
    }
    return _opener.Start(absolute);
}

void CWin32Services::GetLocalTime(SLocalTime* time)
{
    if (!time)
        return;
    timespec now{};
    // localtime_r fills this local tm instead of the C library's shared static one.
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    // tm_year counts from 1900 and tm_mon from 0, hence the additions; tm_wday is 0 for Sunday.
    time->year = static_cast<uint16_t>(local.tm_year + 1900);
    time->month = static_cast<uint16_t>(local.tm_mon + 1);
    time->day_of_week = static_cast<uint16_t>(local.tm_wday);
    time->day = static_cast<uint16_t>(local.tm_mday);
    time->hour = static_cast<uint16_t>(local.tm_hour);
    time->minute = static_cast<uint16_t>(local.tm_min);
    time->second = static_cast<uint16_t>(local.tm_sec);
    // Nanoseconds become whole milliseconds, so 999999999 ns gives 999.
    time->milliseconds = static_cast<uint16_t>(now.tv_nsec / 1000000);
}

int CWin32Services::ShowMessage(int kind, const char* text, const char* caption)
{
    return show_message_box(kind, text, caption);
}

void CWin32Services::SetMouseSpeed(int speed)
{
    // Out-of-range speeds are pinned to the ends, so 0 becomes 1 and 25 becomes 20.
    _mouse_speed = std::clamp(speed, 1, 20);
}

// Over the window the pointer is where the window's own pointer events put it. The desktop-wide
// position is no substitute there: on X it is read anew only after a raw device event, so a
// pointer that jumped (warped by another program, a remote desktop, a test driver) kept its old
// place until the next click, and the game, seeing no motion, rested on an unchanged picture.
core::ipoint CWin32Services::GetCursorPos(SDL_Window* window, bool* inside)
{
    // Without focus, the desktop-wide position minus the window's position gives window
    // coordinates. For example, a pointer at (500,300) with the window at (100,50) gives
    // (400,250). With no window at all, the global position is returned unchanged.
    const bool over = window && SDL_GetMouseFocus() == window;
    int x = 0, y = 0, left = 0, top = 0, width = 0, height = 0;
    if (over) {
        SDL_GetMouseState(&x, &y);
    } else {
        SDL_GetGlobalMouseState(&x, &y);
        if (window)
            SDL_GetWindowPosition(window, &left, &top);
    }
    if (window)
        SDL_GetWindowSize(window, &width, &height);
    const core::ipoint point(x - left, y - top);
    if (inside)
        *inside = over && point.x >= 0 && point.y >= 0 && point.x < width && point.y < height;
    return point;
}

bool CWin32Services::SetCursorPos(SDL_Window* window, const core::ipoint& position)
{
    // SDL_WarpMouseGlobal returns 0 on success; SDL2's SDL_WarpMouseInWindow returns nothing, so
    // that branch reports true.
    if (!window)
        return SDL_WarpMouseGlobal(position.x, position.y) == 0;
    SDL_WarpMouseInWindow(window, position.x, position.y);
    return true;
}

} // namespace ovra::os_impl

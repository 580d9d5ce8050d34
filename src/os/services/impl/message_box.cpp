#include "os/services/impl/message_box.h"

#include "os/services/impl/message_box_text.h"

#include "core/accessors.h"
#include "kernel/log.h"

#include <SDL.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

namespace ovra::os_impl {
namespace {

// The one state shared with the signal handler: a request to end came while a box was up.
volatile std::sig_atomic_t ended_during_box = 0;

bool is_set(const char* name)
{
    const char* value = std::getenv(name);
    return value && value[0] != '\0';
}

void log_unshown(const char* text, const char* caption)
{
    std::fprintf(stderr, "Message box [%s]: %s\n", caption, text);
    if (kernel::log.IsValid())
        kernel::log->Info("Message box [%s]: %s", caption, text);
}

// Decimal digits of a number into text (ends with '\0'), safe in a signal handler.
char* put_number(char* text, long number)
{
    char digits[24];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + number % 10);
        number /= 10;
    } while (number > 0);
    while (count > 0)
        *text++ = digits[--count];
    *text = '\0';
    return text;
}

char* put_text(char* text, const char* part)
{
    while (*part)
        *text++ = *part++;
    *text = '\0';
    return text;
}

// Whether the process runs the same program file as this one: the system's box is a fork.
bool runs_this_program(long process, const char* own, ssize_t own_size)
{
    char path[64];
    put_text(put_number(put_text(path, "/proc/"), process), "/exe");
    char target[PATH_MAX];
    const ssize_t size = readlink(path, target, sizeof target);
    return size == own_size && std::memcmp(target, own, static_cast<size_t>(size)) == 0;
}

// SIGTERM while a box is up. The system shows the box from a child process and waits for it
// whatever signal comes: the box's process goes (children of the main thread running this very
// program; a browser the game opened runs another), so the wait ends, and the request is handed
// on once the box is gone. Only calls that are safe in a signal handler.
void close_box_on_terminate(int)
{
    const int saved_errno = errno;
    ended_during_box = 1;
    char own[PATH_MAX];
    const ssize_t own_size = readlink("/proc/self/exe", own, sizeof own);
    char path[64];
    const long self = getpid();
    put_text(put_number(put_text(put_number(put_text(path, "/proc/"), self), "/task/"), self),
             "/children");
    const int file = open(path, O_RDONLY | O_CLOEXEC);
    if (file >= 0 && own_size > 0) {
        char list[512];
        const ssize_t size = read(file, list, sizeof list - 1);
        long child = 0;
        for (ssize_t at = 0; at <= size; ++at) {
            if (at < size && list[at] >= '0' && list[at] <= '9') {
                child = child * 10 + (list[at] - '0');
                continue;
            }
            if (child > 0 && runs_this_program(child, own, own_size))
                kill(static_cast<pid_t>(child), SIGKILL);
            child = 0;
        }
    }
    if (file >= 0)
        close(file);
    errno = saved_errno;
}

// While it lives, SIGTERM closes the box; afterwards the request goes on to whoever handles it
// (SDL turns it into its quit event), so the program ends as it does on SIGTERM elsewhere.
class TerminateClosesBox {
public:
    TerminateClosesBox()
    {
        ended_during_box = 0;
        struct sigaction action {};
        action.sa_handler = close_box_on_terminate;
        sigemptyset(&action.sa_mask);
        _installed = sigaction(SIGTERM, &action, &_previous) == 0;
    }
    ~TerminateClosesBox()
    {
        if (!_installed)
            return;
        sigaction(SIGTERM, &_previous, nullptr);
        if (ended_during_box)
            raise(SIGTERM);
    }
    TerminateClosesBox(const TerminateClosesBox&) = delete;
    TerminateClosesBox& operator=(const TerminateClosesBox&) = delete;

private:
    struct sigaction _previous {};
    bool _installed = false;
};

// The width of the screen the box shows on; a common one where SDL does not know it.
int screen_width()
{
    SDL_Rect bounds{};
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetDisplayBounds(0, &bounds) == 0 && bounds.w > 0)
        return bounds.w;
    return 1024;
}

} // namespace

bool is_headless()
{
    if (const char* headless = std::getenv("OVRA_HEADLESS"); headless && headless[0] != '\0')
        return std::strcmp(headless, "0") != 0;
    return !is_set("DISPLAY") && !is_set("WAYLAND_DISPLAY");
}

int show_message_box(int kind, const char* text, const char* caption)
{
    text = text ? text : "";
    caption = caption ? caption : "";
    if (is_headless()) {
        log_unshown(text, caption);
        return 0;
    }
    const std::string lines = wrap_message_text(text, message_columns_for_width(screen_width()));
    const Uint32 flags = kind == 2 ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION;
    int shown = 0;
    {
        const TerminateClosesBox terminate_closes_box;
        shown = SDL_ShowSimpleMessageBox(flags, caption, lines.c_str(), nullptr);
    }
    if (shown != 0 && !ended_during_box) {
        log_unshown(text, caption);
        return 0;
    }
    return 1;
}

} // namespace ovra::os_impl

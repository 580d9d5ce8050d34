#include "os/services/impl/opener.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <spawn.h>
#include <strings.h>
#include <sys/wait.h>

extern char** environ;

namespace ovra::os_impl {

opener::~opener()
{
    ReapFinished();
}

bool opener::Start(const std::string& target)
{
    ReapFinished();
    std::string program = "xdg-open";
    std::string argument = target;
    char* argv[] = {program.data(), argument.data(), nullptr};
    // Beside our own close-on-exec files, whatever a library left open stays with us too: the
    // opener gets standard input, output and error only.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    // The game ignores SIGPIPE (a lost display must not end it); the browser and its scripts
    // are to meet a closed pipe as any program does.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t default_signals;
    sigemptyset(&default_signals);
    sigaddset(&default_signals, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &default_signals);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    pid_t child = 0;
    const int spawned =
        posix_spawnp(&child, program.c_str(), &actions, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return false;
    _children.push_back(child);
    return true;
}

void opener::ReapFinished()
{
    std::erase_if(_children, [](pid_t child) {
        int status = 0;
        const pid_t result = waitpid(child, &status, WNOHANG);
        return result == child || (result < 0 && errno == ECHILD);
    });
}

bool is_web_address(const char* target)
{
    if (!target)
        return false;
    for (const char* scheme : {"http://", "https://"}) {
        const size_t length = std::char_traits<char>::length(scheme);
        if (strncasecmp(target, scheme, length) == 0 && target[length] != '\0')
            return true;
    }
    return false;
}

} // namespace ovra::os_impl

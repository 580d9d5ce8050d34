/*
 * Starts a private Xvfb server, learns its display number through a pipe passed with -displayfd,
 * and points DISPLAY at it. The destructor kills the server, then puts back the DISPLAY found
 * before or removes it. Kill sets _pid to -1, so calling it early makes the destructor's call do
 * nothing.
 */
#include "virtual_display.h"

#include <csignal>
#include <cstdlib>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int start_limit_ms = 20000;

} // namespace

VirtualDisplay::VirtualDisplay()
{
    int number_pipe[2];
    if (pipe(number_pipe) != 0)
        return;
    _pid = fork();
    if (_pid == 0) {
        close(number_pipe[0]);
        const std::string fd = std::to_string(number_pipe[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24",
               "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
        // Reached only when Xvfb cannot be run.
        _exit(127);
    }
    close(number_pipe[1]);
    // The server writes its display number once it takes connections.
    std::string number;
    pollfd wait{number_pipe[0], POLLIN, 0};
    char byte = 0;
    // Each byte waits at most 20 seconds. A failed fork, a timeout or an end of pipe leaves number
    // empty, so IsUp is false and DISPLAY stays untouched.
    while (_pid > 0 && poll(&wait, 1, start_limit_ms) == 1 && read(number_pipe[0], &byte, 1) == 1 &&
           byte != '\n')
        number += byte;
    close(number_pipe[0]);
    if (number.empty())
        return;
    _name = ":" + number;
    if (const char* previous = std::getenv("DISPLAY")) {
        _previous = previous;
        _had_previous = true;
    }
    setenv("DISPLAY", _name.c_str(), 1);
}

VirtualDisplay::~VirtualDisplay()
{
    Kill();
    if (_had_previous)
        setenv("DISPLAY", _previous.c_str(), 1);
    else if (!_name.empty())
        unsetenv("DISPLAY");
}

void VirtualDisplay::Kill()
{
    if (_pid <= 0)
        return;
    kill(_pid, SIGKILL);
    waitpid(_pid, nullptr, 0);
    _pid = -1;
}

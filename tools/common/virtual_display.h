#pragma once

#include <csignal>
#include <cstdlib>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

// An X server of its own (Xvfb, no other program's windows on it) for as long as the object
// lives, which DISPLAY names meanwhile; Kill ends it at once, as a crash or a closed session
// ends a player's display. For the tools that kill a display under the game and for tests that
// read the X screen.
class VirtualDisplay {
public:
    explicit VirtualDisplay(const char* screen = "1024x768x24")
    {
        int number_pipe[2];
        if (pipe(number_pipe) != 0)
            return;
        _pid = fork();
        if (_pid == 0) {
            close(number_pipe[0]);
            const std::string fd = std::to_string(number_pipe[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen, "-nolisten",
                   "tcp", "-noreset", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(number_pipe[1]);
        // The server writes its display number once it takes connections.
        std::string number;
        pollfd wait{number_pipe[0], POLLIN, 0};
        char byte = 0;
        while (_pid > 0 && poll(&wait, 1, start_limit_ms) == 1 &&
               read(number_pipe[0], &byte, 1) == 1 && byte != '\n')
            number += byte;
        close(number_pipe[0]);
        if (number.empty()) {
            Kill();
            return;
        }
        _name = ":" + number;
        if (const char* previous = std::getenv("DISPLAY")) {
            _previous = previous;
            _had_previous = true;
        }
        setenv("DISPLAY", _name.c_str(), 1);
    }
    ~VirtualDisplay()
    {
        Kill();
        if (_name.empty())
            return;
        if (_had_previous)
            setenv("DISPLAY", _previous.c_str(), 1);
        else
            unsetenv("DISPLAY");
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // Whether the server came up and took a display number.
    bool IsUp() const { return !_name.empty(); }
    const std::string& Name() const { return _name; }
    void Kill()
    {
        if (_pid <= 0)
            return;
        kill(_pid, SIGKILL);
        waitpid(_pid, nullptr, 0);
        _pid = -1;
    }

private:
    static constexpr int start_limit_ms = 20000;

    pid_t _pid = -1;
    std::string _name;
    std::string _previous;
    bool _had_previous = false;
};

#pragma once

#include <string>
#include <sys/types.h>

// An X server of its own (Xvfb) for one round, which the round may end under the game as a
// display can go away under a player's game. The environment's DISPLAY names it for its life.
class VirtualDisplay {
public:
    VirtualDisplay();
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // Whether the server came up and took a display number.
    bool IsUp() const { return !_name.empty(); }
    // Kills the server at once, as a crash or a closed session ends it.
    void Kill();

private:
    pid_t _pid = -1;
    std::string _name;
    std::string _previous;
    bool _had_previous = false;
};

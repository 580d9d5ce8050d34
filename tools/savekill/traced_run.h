#pragma once

#include <chrono>
#include <string>

// One run of the game program under ptrace, to kill it at a chosen system call. The thread that
// first opens the watched file counts its system calls from that open on (the open is the
// first); the run is killed at the entry of the call numbered kill_at, before the call is made.
struct TracedRun {
    bool started = false; // the program ran and opened the watched file
    bool killed = false;  // killed at the call numbered kill_at
    // With kill_at 0: the calls from the open to the end of the first replacement of the
    // watched file (its rename, then the sync of its folder); the run is then killed.
    int calls_to_replacement = 0;
};

TracedRun RunTraced(const std::string& program, const std::string& data_home,
                    const std::string& watched, int kill_at, std::chrono::seconds limit);

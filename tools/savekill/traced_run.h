#pragma once

#include <chrono>
#include <functional>
#include <string>

// One run of the game program under ptrace, to kill it at a chosen system call. The thread that
// makes the starting open counts its system calls from that open on (the open is the first); the
// run is killed at the entry of the call numbered kill_at, before the call is made.
struct TraceStart {
    // The opens that may start the count, by the path opened.
    std::function<bool(const std::string& path)> opens;
    // How many of them pass before the one that starts it.
    int skip = 0;
    // The file whose first replacement (its rename) ends a counting run.
    std::string replaced;
};

struct TracedRun {
    bool started = false; // the program ran and opened the watched file
    bool killed = false;  // killed at the call numbered kill_at
    // With kill_at 0: the calls from the open to the end of the first replacement of the
    // replaced file (its rename, then the sync of its folder); the run is then killed.
    int calls_to_replacement = 0;
};

TracedRun RunTraced(const std::string& program, const std::string& data_home,
                    const TraceStart& start, int kill_at, std::chrono::seconds limit);

// Whether path names that file: it ends with file, which begins with a slash.
bool NamesFile(const std::string& path, const std::string& file);

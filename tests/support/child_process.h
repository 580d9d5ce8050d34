#pragma once

#include <csignal>
#include <fstream>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs body in a forked child and gives its result (0 to 255), or -1 when the child did not end
// normally. The child leaves with _exit, so nothing of the test program runs twice.
inline int run_in_child(const std::function<int()>& body)
{
    const pid_t child = fork();
    if (child == 0)
        _exit(body() & 0xFF);
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// As run_in_child, with every file the child writes held to at most limit bytes: a write past it
// fails part-way, as on a full disk.
inline int run_with_file_size_limit(rlim_t limit, const std::function<int()>& body)
{
    return run_in_child([&] {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit size_limit{};
        getrlimit(RLIMIT_FSIZE, &size_limit);
        size_limit.rlim_cur = limit;
        if (setrlimit(RLIMIT_FSIZE, &size_limit) != 0)
            return 255;
        return body();
    });
}

// The data the process holds now (heap and private mappings), in bytes; 0 when unknown.
inline rlim_t current_data_size()
{
    std::ifstream status("/proc/self/status");
    for (std::string field; status >> field;) {
        if (field == "VmData:") {
            rlim_t kilobytes = 0;
            status >> kilobytes;
            return kilobytes * 1024;
        }
    }
    return 0;
}

// As run_in_child, with the child held to the data it has now plus `headroom` bytes: an
// allocation past that fails as when memory runs out, and a sanitizer build then ends the child
// with its own report. So a body that returns shows it never took more than the headroom.
inline int run_with_memory_headroom(rlim_t headroom, const std::function<int()>& body)
{
    return run_in_child([&] {
        const rlim_t now = current_data_size();
        if (now == 0)
            return 254;
        rlimit data_limit{};
        getrlimit(RLIMIT_DATA, &data_limit);
        data_limit.rlim_cur = now + headroom;
        if (setrlimit(RLIMIT_DATA, &data_limit) != 0)
            return 255;
        return body();
    });
}

#pragma once

#include <csignal>
#include <functional>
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

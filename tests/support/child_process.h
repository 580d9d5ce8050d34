#pragma once

#include <csignal>
#include <fstream>
#include <functional>
#include <sched.h>
#include <string>
#include <sys/mount.h>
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

// The result run_on_disk_of_its_own gives when this system lets the test make no disk.
inline constexpr int no_disk_of_its_own = 253;

// As run_in_child, with `folder` (an empty folder) the mount point of a small disk of the
// child's own (64 KiB), which fill_disk fills to the last block, as a player's disk can be.
// Needs mount rights, as the system's administrator or in a user namespace of the child's own;
// no_disk_of_its_own when neither is allowed.
inline int run_on_disk_of_its_own(const std::string& folder, const std::function<int()>& body)
{
    return run_in_child([&] {
        const uid_t user = geteuid();
        const gid_t group = getegid();
        if (user != 0) {
            if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
                return no_disk_of_its_own;
            // Files made inside keep the test's user as their owner.
            std::ofstream("/proc/self/setgroups") << "deny";
            std::ofstream("/proc/self/uid_map") << "0 " << user << " 1";
            std::ofstream("/proc/self/gid_map") << "0 " << group << " 1";
        } else if (unshare(CLONE_NEWNS) != 0) {
            return no_disk_of_its_own;
        }
        if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k,mode=0755") != 0)
            return no_disk_of_its_own;
        return body();
    });
}

// Fills the disk of the folder to its last block with a file "fill" there; a file may still be
// made, but takes no content.
inline void fill_disk(const std::string& folder)
{
    std::ofstream fill(folder + "/fill", std::ios::binary);
    const std::string block(4096, 'f');
    while (fill.write(block.data(), static_cast<std::streamsize>(block.size())))
        fill.flush();
}

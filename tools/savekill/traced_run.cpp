/*
 * Runs the game program as a ptrace child and kills it at a chosen system call of one thread.
 * RunTraced forks, and the child stops itself so the tracer can set its options before the exec.
 * The parent then waits on every thread and flips each thread's entry/exit state at each syscall
 * stop. Counting starts in the thread whose openat of a path accepted by start.opens comes after
 * start.skip earlier matches, and only that thread's calls are numbered. A watchdog thread kills
 * the program at the time limit and stops once the shared flag is set.
 */
#include "traced_run.h"

#include "game_process.h"

#include <atomic>
#include <csignal>
#include <map>
#include <string_view>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#if !defined(__x86_64__)
#error "savekill's traced runs read x86-64 registers"
#endif

namespace {

// The calls that follow a replacement's rename: the open, sync and close of its folder.
constexpr int calls_after_rename = 3;

// A text of the traced program's memory, read page by page, since a read across into a page
// that is not mapped fails whole.
std::string read_text(pid_t tid, unsigned long long address)
{
    // The first read ends at a page boundary and later reads take whole pages, so the text stops
    // at about one page. Example: address 0x1ff0 reads 16 bytes, then 4096 from 0x2000.
    constexpr size_t page = 4096;
    std::string text;
    while (text.size() < page) {
        char chunk[page];
        const size_t length = page - address % page;
        iovec local{chunk, length};
        iovec remote{reinterpret_cast<void*>(address), length};
        // A failed or empty read ends the text with what was found, so an unreadable address gives
        // an empty string.
        const ssize_t read = process_vm_readv(tid, &local, 1, &remote, 1, 0);
        if (read <= 0)
            break;
        const std::string_view got(chunk, static_cast<size_t>(read));
        const size_t end = got.find('\0');
        text.append(got.substr(0, end));
        if (end != std::string_view::npos)
            break;
        address += static_cast<unsigned long long>(read);
    }
    return text;
}

// The new name a rename call gives, if the call is one.
std::string renamed_to(pid_t tid, const user_regs_struct& regs)
{
    // orig_rax keeps the call number at the stop. The new name is rename's second argument (rsi)
    // and renameat's or renameat2's fourth (r10) on x86-64.
    switch (regs.orig_rax) {
    case SYS_rename:
        return read_text(tid, regs.rsi);
    case SYS_renameat:
    case SYS_renameat2:
        return read_text(tid, regs.r10);
    default:
        return {};
    }
}

} // namespace

// Example: "/data/game.sav" names "/game.sav", but "/data/mygame.sav" does not, since the slash
// must match too.
bool NamesFile(const std::string& path, const std::string& file)
{
    return path.size() >= file.size() &&
           path.compare(path.size() - file.size(), file.size(), file) == 0;
}

TracedRun RunTraced(const std::string& program, const std::string& data_home,
                    const TraceStart& start, int kill_at, std::chrono::seconds limit)
{
    TracedRun run;
    const pid_t pid = fork();
    if (pid < 0)
        return run;
    if (pid == 0) {
        // The stop lets the parent set tracing options before the exec runs anything of the game.
        ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
        raise(SIGSTOP);
        GameProcess::Exec(program, data_home);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // TRACESYSGOOD marks syscall stops as SIGTRAP|0x80. TRACECLONE traces new threads, and
    // EXITKILL kills the program if this tracer dies.
    ptrace(PTRACE_SETOPTIONS, pid, nullptr,
           PTRACE_O_TRACESYSGOOD | PTRACE_O_TRACECLONE | PTRACE_O_EXITKILL);
    ptrace(PTRACE_SYSCALL, pid, nullptr, nullptr);

    // A run that never comes to the file, or hangs, ends at the limit.
    std::atomic<bool> over{false};
    std::thread watchdog([&] {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!over && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (!over)
            kill(pid, SIGKILL);
    });
    // Entry and exit stops alternate per thread, and a thread not yet seen counts as outside a
    // call.
    std::map<pid_t, bool> in_call;
    pid_t counted = 0;
    int opens_passed = 0;
    int calls = 0;
    // -1 until the rename of the replaced file is seen, then the calls counted after it.
    int after_rename = -1;
    for (;;) {
        // __WALL also reports the cloned threads.
        const pid_t tid = waitpid(-1, &status, __WALL);
        if (tid < 0)
            break;
        if (WIFEXITED(status) || WIFSIGNALED(status)) {
            // Only the main process's end stops the loop; the ends of other threads do not.
            if (tid == pid)
                break;
            continue;
        }
        if (!WIFSTOPPED(status))
            continue;
        const int signal = WSTOPSIG(status);
        int deliver = 0;
        if (signal == (SIGTRAP | 0x80)) {
            const bool entering = !in_call[tid];
            in_call[tid] = entering;
            if (entering && (counted == 0 || counted == tid)) {
                user_regs_struct regs{};
                ptrace(PTRACE_GETREGS, tid, nullptr, &regs);
                // Short-circuiting counts only accepted opens. Example: skip 1 passes the first (0
                // == 1 fails) and starts at the second.
                if (counted == 0 && regs.orig_rax == SYS_openat &&
                    start.opens(read_text(tid, regs.rsi)) && opens_passed++ == start.skip) {
                    counted = tid;
                    run.started = true;
                }
                if (counted == tid) {
                    ++calls;
                    // killed is rewritten on every counted call, so it stays true only when the
                    // run ends at kill_at.
                    bool end = kill_at > 0 && calls == kill_at;
                    run.killed = end;
                    if (kill_at == 0) {
                        // With kill_at 0, the run ends on entering the third counted call after
                        // the rename, and that call's number is recorded.
                        if (after_rename >= 0 && ++after_rename == calls_after_rename) {
                            run.calls_to_replacement = calls;
                            end = true;
                        } else if (after_rename < 0 &&
                                   NamesFile(renamed_to(tid, regs), start.replaced)) {
                            after_rename = 0;
                        }
                    }
                    if (end) {
                        // The thread is left stopped at entry and never resumed, so the call is
                        // never made.
                        kill(pid, SIGKILL);
                        continue;
                    }
                }
            }
        } else if (signal != SIGTRAP && signal != SIGSTOP) {
            // The program's own signals go on to it; the stops of tracing do not.
            deliver = signal;
        }
        ptrace(PTRACE_SYSCALL, tid, nullptr, reinterpret_cast<void*>(static_cast<long>(deliver)));
    }
    // Without the flag, join would wait out the whole limit.
    over = true;
    watchdog.join();
    // WNOHANG reaps the child if it is not yet reaped, without blocking when it already is.
    waitpid(pid, &status, __WALL | WNOHANG);
    return run;
}

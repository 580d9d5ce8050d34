/*
 * Runs the game as a child process and watches it. The constructor deletes the old log and forks;
 * the child sets up its data and runtime folders and environment, then execs the program. The
 * parent polls the log for text, checks for exit without reaping, and ends the child by SIGTERM,
 * SIGKILL or a timed wait. _pid becomes -1 once the child is reaped, so later calls do nothing.
 * TypeLine and ClickAt send keys and clicks through xdotool shell commands.
 */
#include "game_process.h"

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr std::chrono::milliseconds poll_period{20};

std::string read_file(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

} // namespace

std::string GameProcess::SaveFolder(const std::string& data_home)
{
    return data_home + "/Quor/Tessaron2/";
}

GameProcess::GameProcess(const std::string& program, const std::string& data_home)
    : _log(SaveFolder(data_home) + "log.html")
{
    // Removed first so that WaitForLog cannot match text left from an earlier run.
    std::remove(_log.c_str());
    _pid = fork();
    // A failed fork leaves _pid at -1, which every method treats as no process.
    if (_pid == 0)
        Exec(program, data_home);
}

void GameProcess::Exec(const std::string& program, const std::string& data_home)
{
    const std::string runtime = data_home + "/run";
    mkdir(runtime.c_str(), 0700);
    setenv("XDG_DATA_HOME", data_home.c_str(), 1);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("OVRA_HEADLESS", "1", 1); // a message box must not wait for a click
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    // Reached only if execl fails; _exit skips the atexit handlers and stdio buffers copied from
    // the parent.
    _exit(127);
}

GameProcess::~GameProcess() { Kill(); }

bool GameProcess::WaitForLog(const std::string& text, std::chrono::milliseconds limit) const
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        if (read_file(_log).find(text) != std::string::npos)
            return true;
        // Checked after reading the log, so a line written just before the exit is still found.
        if (_pid <= 0 || HasEnded())
            return false;
        std::this_thread::sleep_for(poll_period);
    }
    return false;
}

// Looks without reaping, so that the process id stays ours until Kill or WaitForExit reaps it.
bool GameProcess::HasEnded() const
{
    siginfo_t info{};
    // An error from waitid counts as ended. With WNOHANG, si_pid stays 0 while the child runs.
    return waitid(P_PID, static_cast<id_t>(_pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0 ||
           info.si_pid == _pid;
}

void GameProcess::AskToEnd() const
{
    if (_pid > 0)
        kill(_pid, SIGTERM);
}

bool GameProcess::Kill()
{
    if (_pid <= 0)
        return false;
    kill(_pid, SIGKILL);
    int status = 0;
    waitpid(_pid, &status, 0);
    _pid = -1;
    // True only when this SIGKILL ended the child, false if it had already exited.
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

bool GameProcess::WaitForExit(std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (_pid > 0 && std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        if (waitpid(_pid, &status, WNOHANG) == _pid) {
            _pid = -1;
            // True only for a normal exit with status 0. On timeout _pid is kept, so Kill can
            // still reap the child.
            return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        }
        std::this_thread::sleep_for(poll_period);
    }
    return false;
}

bool TypeLine(const std::string& text)
{
    const std::string command = "xdotool type --delay 60 '" + text + "' && xdotool key Return";
    return std::system(command.c_str()) == 0;
}

bool ClickAt(int x, int y)
{
    // %1 is the first window the search found. Moving to one pixel short and then by 1,1 lands at
    // (x, y) with a real motion.
    const std::string command =
        "xdotool search --onlyvisible --name Tessaron mousemove --window %1 " +
        std::to_string(x - 1) + " " + std::to_string(y - 1) +
        " mousemove_relative 1 1 sleep 0.4 mousedown 1 sleep 0.4 mouseup 1";
    return std::system(command.c_str()) == 0;
}

#pragma once

#include <chrono>
#include <string>
#include <sys/types.h>

// One run of the game program as a player starts it, on the display of the environment, with a
// data home and a runtime folder of the run's own.
class GameProcess {
public:
    // Starts the program; a program that could not be started reads as ended.
    GameProcess(const std::string& program, const std::string& data_home);
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    // Whether the log came to a line holding the text within the limit (while the game runs).
    bool WaitForLog(const std::string& text, std::chrono::milliseconds limit) const;
    // Asks the game to end as closing its window does; it saves and ends on its own.
    void AskToEnd() const;
    // Ends it at once, wherever it stands: true when the signal ended it (it was still running).
    bool Kill();
    // Waits for the end; true when it ended by itself with code 0.
    bool WaitForExit(std::chrono::milliseconds limit);

    static std::string SaveFolder(const std::string& data_home);
    // In a child process that is to become the game: the environment of a run of its own, then
    // the program. Never returns.
    [[noreturn]] static void Exec(const std::string& program, const std::string& data_home);

private:
    bool HasEnded() const;

    std::string _log;
    pid_t _pid = -1;
};

// Types the text and presses Return on the display, into the game's window.
bool TypeLine(const std::string& text);
// Clicks the point of the game's window (its logical screen) with the left button, held for a
// few frames; the pointer ends with a small move of its own, which the game reads as a mouse's.
bool ClickAt(int x, int y);

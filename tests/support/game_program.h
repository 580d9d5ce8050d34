#pragma once

#include "scoped_temp_folder.h"

#include <filesystem>
#include <string>

// Runs the game program as a user starts it: from its folder in the build tree, on a virtual
// display of its own (another test's window could take the focus on the shared one), with a
// fresh data home and runtime folder, so runs in parallel share nothing but the program.
class GameProgram {
public:
    GameProgram();

    // Runs a shell script under the display with $GAME naming the program, $DATA_HOME its data
    // home and $RUNTIME its runtime folder; the script's exit code. Sanitizer reports exit with
    // 86, so they cannot pass for the program's own codes.
    int RunScript(const std::string& script) const;

    // The save folder's files.
    std::string SavePath(const std::string& name) const;
    std::string LogText() const;
    std::string ReadFile(const std::string& path) const;

    static std::filesystem::path Program();

    const scoped_temp_folder& Home() const { return _home; }
    const scoped_temp_folder& Runtime() const { return _runtime; }

private:
    scoped_temp_folder _home;
    scoped_temp_folder _runtime;
};

#include "game_program.h"

#include "staged_data.h"

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Runs the script ($2) inside a virtual display of its own, claimed as the test environment
// ($1) claims the test programs' display, from another range of numbers and with a smaller
// screen. The script's own variables are set inside the display only: the display's lock belongs
// to the user, not to the script's runtime folder.
const char* const kClaimDisplay =
    "source \"$1\" && shift && OVRA_DISPLAY_FIRST=400 OVRA_DISPLAY_LAST=499 "
    "OVRA_DISPLAY_SCREEN=1280x1024x24 with_display env \"$@\"";

// A script that hangs (a game that never ends) fails its test in minutes, within the test
// program's own time-out: the script and every process it started are ended, and the script's
// code is then timeout's 124 (or 137 after the kill).
constexpr int script_limit_seconds = 600;

} // namespace

GameProgram::GameProgram() = default;

std::filesystem::path GameProgram::Program()
{
    return ProgramFolder() / "tessaron2";
}

int GameProgram::RunScript(const std::string& script) const
{
    const std::string script_path = _runtime / "script.sh";
    std::ofstream(script_path) << script;
    const std::string command =
        "bash -c '" + std::string(kClaimDisplay) + "' run_game_script '" +
        (std::filesystem::path(OVRA_TEST_DATA_DIR) / "../../tools/test-env.sh").string() +
        "' GAME='" + Program().string() + "' DATA_HOME='" + _home.path() + "' RUNTIME='" +
        _runtime.path() + "' XDG_DATA_HOME='" + _home.path() + "' XDG_RUNTIME_DIR='" +
        _runtime.path() + "' ASAN_OPTIONS=\"${ASAN_OPTIONS}:exitcode=86\" " +
        "UBSAN_OPTIONS=\"${UBSAN_OPTIONS}:exitcode=86\" timeout --kill-after=10 " +
        std::to_string(script_limit_seconds) + " bash '" + script_path + "'";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string GameProgram::SavePath(const std::string& name) const
{
    return _home / ("Quor/Tessaron2/" + name);
}

std::string GameProgram::LogText() const { return ReadFile(SavePath("log.html")); }

std::string GameProgram::ReadFile(const std::string& path) const
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

#include "game_program.h"

#include "staged_data.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// Runs the script ($1) inside a virtual display of its own. The display number is claimed with
// a lock, as the test environment does for the test programs (from another range), because
// xvfb-run's "-a" guesses a free number and races when several test runs start at once: the
// loser's game then finds no display.
const char* const kClaimDisplay =
    "for n in $(seq 400 499); do exec 9>\"/tmp/.ovra-display-$n.lock\"; "
    "if flock -n 9 && [ ! -e \"/tmp/.X$n-lock\" ]; then "
    "exec xvfb-run -n \"$n\" -s \"-screen 0 1280x1024x24 -noreset\" bash \"$1\"; fi; "
    "exec 9>&-; done; echo \"no free display number\" >&2; exit 1";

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
    const std::string command = "GAME='" + Program().string() + "' DATA_HOME='" + _home.path() +
                                "' RUNTIME='" + _runtime.path() +
                                "' XDG_DATA_HOME='" + _home.path() + "' XDG_RUNTIME_DIR='" +
                                _runtime.path() +
                                "' ASAN_OPTIONS=\"${ASAN_OPTIONS}:exitcode=86\" "
                                "UBSAN_OPTIONS=\"${UBSAN_OPTIONS}:exitcode=86\" "
                                "bash -c '" + kClaimDisplay + "' run_game_script '" +
                                script_path + "'";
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

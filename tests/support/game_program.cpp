#include "game_program.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

GameProgram::GameProgram() = default;

std::filesystem::path GameProgram::Program()
{
    // The game is built beside the test programs.
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "Sources/tessaron2";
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
                                "xvfb-run -a -s \"-screen 0 1280x1024x24\" bash " +
                                script_path;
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

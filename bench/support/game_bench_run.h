#pragma once

// For the benchmarks of the game (bench/game_*.cpp), which link the game.

#include "game_engine_desc.h"
#include "program_entry.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace bench {

// Runs the application that `make` makes once the engine stands, as the game program runs it:
// on the game's data beside the benchmark and a save folder of the run's own, which goes
// afterwards. The application's game is freed (FreeGame) after the loop, also after a crush.
// The engine's answer.
template <class App, class Make>
int RunInGameEngine(const std::string& name, Make make)
{
    const std::filesystem::path home =
        std::filesystem::temp_directory_path() / (name + "." + std::to_string(getpid()));
    std::filesystem::create_directories(home);
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    std::filesystem::current_path(std::filesystem::read_symlink("/proc/self/exe").parent_path() /
                                  "Sources");
    ovra::EngineDesc desc = MakeGameEngineDesc();
    desc._kernel._file_system._folder_mode = 2; // the data is in the current folder

    std::shared_ptr<App> app;
    const ApplicationHooks application{[&] {
                                           app = make();
                                           return app;
                                       },
                                       [&] {
                                           if (app)
                                               app->FreeGame();
                                           app.reset();
                                       }};
    const int code = RunInEngine(desc, nullptr, application, nullptr);
    std::filesystem::remove_all(home);
    return code;
}

} // namespace bench

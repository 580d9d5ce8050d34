#pragma once

#include "engine/engine_desc.h"
#include "engine/runnable.h"

#include <functional>
#include <memory>

class CSaveFolderClaim;

// The whole run of the game: one copy per save folder (CSaveFolderClaim), the engine started
// with the game's description, the application run in the engine loop, everything freed and the
// engine shut down. The argument is the program's first argument (null when there is none). 0
// after a normal run or when another copy already runs on the save folder; 1 after a failure,
// reported before.
int RunGame(const char* argument);

// What runs inside the engine: made once the engine has started, freed (with what it holds)
// after the loop, also when a crush ended the loop, and before the engine shuts down.
struct ApplicationHooks {
    std::function<std::shared_ptr<ovra::IRunnable>()> make;
    std::function<void()> free;
};

// The guarded part of the run: starts the engine, keeps the argument's debug start level, runs
// the application and takes everything down, catching whatever escapes. The claim, when given,
// holds the save folder and learns the window. 0 after a normal run or a start the claim
// declined, 1 after a crush or any other failure.
int RunInEngine(ovra::EngineDesc desc, const char* argument, const ApplicationHooks& application,
                CSaveFolderClaim* claim);

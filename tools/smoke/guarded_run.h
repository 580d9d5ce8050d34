#pragma once

#include "engine/engine_desc.h"
#include "engine/runnable.h"

#include <memory>

// Starts the engine, runs the application in the main loop and shuts the engine down, catching
// whatever escapes. The exit code is 0 after a normal run and 1 after a crush, in start-up, in
// the loop or in shut-down, or any other failure. The application stays alive until the engine
// is down, since window events reach it until then.
int guarded_run(const ovra::EngineDesc& desc, const std::shared_ptr<ovra::IRunnable>& app);

#pragma once

#include "engine/runnable.h"

namespace ovra::engine_impl {

// The window and graphics callbacks that hand activation, close and device-restored events to
// the running application. Install sets the application they reach and hooks them; Remove
// clears it, so events after the run no longer reach an application that may be gone. While
// no application is set each callback answers true.
void InstallLoopHooks(IRunnable* app);
void RemoveLoopHooks();

} // namespace ovra::engine_impl

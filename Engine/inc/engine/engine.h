#pragma once

#include "engine/engine_desc.h"

namespace ovra {

// Builds the kernel, the resource caches and the engine systems, in that order. A failure
// escapes as an exception and leaves the stages built so far for ShutdownEngine.
void InitEngine(const EngineDesc& desc);
// Takes down, in reverse order, exactly what InitEngine built. Never fails.
void ShutdownEngine();

} // namespace ovra

#pragma once

#include "engine/engine_desc.h"

namespace ovra {

// Builds the kernel, the resource caches and the engine systems, in that order. A failure
// escapes as an exception and leaves the stages built so far for ShutdownEngine. False when the
// program declined its save folder (StoreDesc::_claim_folder); the OS services and the store
// are then left for ShutdownEngine, and nothing was written.
bool InitEngine(const EngineDesc& desc);
// Takes down, in reverse order, exactly what InitEngine built. Never fails.
void ShutdownEngine();

} // namespace ovra

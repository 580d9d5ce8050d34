#pragma once

#include "core/singleton.h"
#include "engine/engine_desc.h"

#include <string>

namespace ovra::engine_impl {

// Factories of the systems that start-up makes through stand-ins (minimal_system.h) until
// their own implementations join the engine; each is defined in its system's folder.
core::singleton_ref<core::ISingleton> CreateControlsSystem();

} // namespace ovra::engine_impl

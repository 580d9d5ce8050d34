#pragma once

#include "engine/controls.h"

namespace ovra::engine_impl {

// Registers the engine's own control types in their fixed order.
void RegisterBuiltinControls(IControls& controls);

} // namespace ovra::engine_impl

#pragma once

#include "irr/irrlicht_api.h"

namespace irr::video {

// The engine's own driver type, past the library's own ones.
inline constexpr auto EDT_OVRA = static_cast<E_DRIVER_TYPE>(7);

} // namespace irr::video

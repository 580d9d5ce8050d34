#pragma once

#include "core/accessors.h"
#include "core/geometry.h"
#include "kernel/input.h"

namespace ovra::gui_impl {

// The cursor in logical coordinates, as the widgets compare it with their rectangles.
inline core::point cursor_point()
{
    return {static_cast<float>(kernel::mouse->GetX()), static_cast<float>(kernel::mouse->GetY())};
}

} // namespace ovra::gui_impl

#pragma once

#include "core/singleton.h"
#include "engine/engine_desc.h"
#include "kernel/graphics.h"

namespace ovra {
class IGraphics3d;
}

namespace ovra::kernel_impl {

class IGraphicsManager : public core::ISingleton {
public:
    virtual core::singleton_ref<IGraphics> GetGraphics() = 0;
    virtual core::singleton_ref<IGraphicsInternal> GetGraphicsInternal() = 0;
    virtual core::singleton_ref<IGraphics3d> GetGraphics3d() = 0;
};

// Creates the drawing device on the window reached through ovra::kernel::window. Failures are
// crash reports.
core::singleton_ref<IGraphicsManager> CreateGraphicsManager(const GraphicsDesc& desc);

} // namespace ovra::kernel_impl

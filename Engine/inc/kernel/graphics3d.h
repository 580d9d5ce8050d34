#pragma once

#include "core/ref_ptr.h"
#include "kernel/texture.h"

namespace irr {
class IrrlichtDevice;
}

namespace ovra {

// The 3D library's device, running on the engine's own video driver.
class IGraphics3d {
public:
    // Null when no device could be made.
    virtual irr::IrrlichtDevice* GetDevice() const = 0;
    // The device's frame step; the main loop calls it once a frame.
    virtual void Run() = 0;
    virtual ~IGraphics3d() = default;
};

// The engine texture behind a texture of the 3D library.
class ITextureWrapper {
public:
    virtual core::ref_ptr<ITexture> GetTexture() const = 0;
    virtual ~ITextureWrapper() = default;
};

} // namespace ovra

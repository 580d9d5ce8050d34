#pragma once

#include "core/geometry.h"
#include "core/ref_ptr.h"
#include "core/referrable.h"

#include <string>

namespace ovra {

// A picture of the graphics device. Locked pixels are rows of 4 x texture width bytes, each
// pixel blue, green, red, alpha in memory order.
class ITexture : public core::IReferrable {
public:
    virtual const std::string& GetName() const = 0;
    virtual bool IsGray() const = 0;
    virtual const core::ipoint& GetSize() const = 0;
    virtual int GetWidth() const = 0;
    virtual int GetHeight() const = 0;
    // The part of the texture the picture covers.
    virtual const core::ipoint& GetImageSize() const = 0;
    virtual int GetImageWidth() const = 0;
    virtual int GetImageHeight() const = 0;
    // Address of the first locked pixel, or null. Width or height below 1 locks everything;
    // named textures refuse write locks.
    virtual void* Lock(bool read_only, int x, int y, int width, int height) = 0;
    virtual void Unlock() = 0;
};

// A texture that scenes can be drawn into.
class ITarget : public core::IReferrable {
public:
    virtual core::ref_ptr<ITexture> GetTexture() = 0;
};

} // namespace ovra

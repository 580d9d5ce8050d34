#pragma once

#include "kernel/graphics.h"
#include "kernel/graphics3d.h"

namespace ovra::kernel_impl {

// The 3D library's device on the engine's graphics device.
class CGraphics3d final : public IGraphics3d {
public:
    // No device is made without a graphics device.
    CGraphics3d(int width, int height, int depth, IGraphics* graphics);
    ~CGraphics3d() override;
    CGraphics3d(const CGraphics3d&) = delete;
    CGraphics3d& operator=(const CGraphics3d&) = delete;

    irr::IrrlichtDevice* GetDevice() const override { return _device; }
    void Run() override;

private:
    irr::IrrlichtDevice* _device = nullptr;
};

} // namespace ovra::kernel_impl

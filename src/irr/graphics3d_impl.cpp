/*
 * Owns one library device drawn through the engine's graphics device. The constructor asks
 * createOvraDevice for the Ovra driver type at the given size and colour depth, with a 16-bit
 * depth buffer and no fullscreen, stencil, vsync, antialiasing or window id. _device stays null
 * without a graphics device or when creation fails, and Run and the destructor then do nothing.
 */
#include "irr/graphics3d_impl.h"

#include "irr/irr_device_ovra.h"
#include "irr/ovra_driver_type.h"

namespace ovra::kernel_impl {

CGraphics3d::CGraphics3d(int width, int height, int depth, IGraphics* graphics)
{
    if (!graphics)
        return;
    irr::SIrrlichtCreationParameters params;
    params.DriverType = irr::video::EDT_OVRA;
    params.WindowSize.set(static_cast<irr::u32>(width), static_cast<irr::u32>(height));
    params.Bits = static_cast<irr::u8>(depth);
    params.ZBufferBits = 16;
    params.Fullscreen = false;
    params.Stencilbuffer = false;
    params.Vsync = false;
    params.AntiAlias = 0;
    params.WithAlphaChannel = false;
    params.IgnoreInput = false;
    params.HighPrecisionFPU = false;
    params.EventReceiver = nullptr;
    params.WindowId = nullptr;
    _device = irr::createOvraDevice(params, graphics);
}

CGraphics3d::~CGraphics3d()
{
    if (_device)
        _device->drop();
}

void CGraphics3d::Run()
{
    if (_device)
        _device->run();
}

} // namespace ovra::kernel_impl

/*
 * Sets up and tears down the 3D drawing fixture and provides its helpers. SetUp opens a test
 * screen in mode 2 with the requested depth buffer, gets the 3D device, sends the device's events
 * to the log collector, and opens a cleared scene on both the graphics layer and the driver.
 * TearDown ends that scene and detaches the collector before the screen goes away. The helpers set
 * up clip-space drawing, read pixels, make one-colour textures and make unlit materials.
 */
#include "bridge_fixture.h"

#include "kernel/graphics3d.h"

#include <algorithm>

namespace ovra::kernel_impl {

bool LogCollector::Saw(const std::string& text) const
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

void BridgeFixture::SetUp()
{
    GraphicsDesc desc = test::TestScreen::Mode(2);
    // The flag is read only here, which is why subclasses must set it before SetUp runs.
    desc._depth_buffer = with_depth_buffer;
    screen.emplace("3D bridge test", desc);
    ASSERT_TRUE(screen->IsValid());
    graphics = screen->graphics();
    const core::singleton_ref<IGraphics3d> graphics3d = screen->graphics_manager().GetGraphics3d();
    ASSERT_TRUE(graphics3d.IsValid());
    device = graphics3d->GetDevice();
    ASSERT_NE(device, nullptr);
    device->setEventReceiver(&log);
    driver = device->getVideoDriver();
    graphics->BeginScene(nullptr);
    // Clears to opaque black, so anything a test does not draw reads as kBlack.
    graphics->Clear(0xFF000000u, CLEAR_COLOR | CLEAR_DEPTH);
    driver->beginScene();
}

void BridgeFixture::TearDown()
{
    // Skips ending the scene when the screen was never made or is not valid.
    if (screen && screen->IsValid()) {
        graphics->EndScene();
        device->setEventReceiver(nullptr);
    }
    screen.reset();
}

void BridgeFixture::MapClipSpaceToScreen()
{
    for (const auto state :
         {irr::video::ETS_VIEW, irr::video::ETS_WORLD, irr::video::ETS_PROJECTION})
        driver->setTransform(state, irr::core::IdentityMatrix);
    driver->setViewPort(irr::core::rect<irr::s32>(0, 0, 800, 600));
}

uint32_t BridgeFixture::RgbAt(int x, int y)
{
    // The mask drops the top byte, the alpha, leaving 0xRRGGBB.
    return screen->PixelAt(x, y) & 0xFFFFFFu;
}

irr::video::ITexture* BridgeFixture::SolidTexture(const char* name, uint32_t color)
{
    irr::video::IImage* image =
        driver->createImage(irr::video::ECF_A8R8G8B8, irr::core::dimension2d<irr::u32>(4, 4));
    image->fill(irr::video::SColor(color));
    irr::video::ITexture* texture = driver->addTexture(name, image);
    // The driver has made the texture from the image, so the fixture drops its own reference to
    // the image.
    image->drop();
    return texture;
}

irr::video::SMaterial BridgeFixture::Unlit(irr::video::ITexture* texture)
{
    irr::video::SMaterial material;
    material.Lighting = false;
    // With culling off, a triangle draws whichever way its corners wind.
    material.BackfaceCulling = false;
    material.setTexture(0, texture);
    return material;
}

} // namespace ovra::kernel_impl

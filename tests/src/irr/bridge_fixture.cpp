#include "bridge_fixture.h"

#include "kernel/graphics3d.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace ovra::kernel_impl {
namespace {

// Keeps the video subsystem for the whole run, so that the leak checker can tell the GL
// driver's lasting allocations apart.
class VideoEnvironment : public ::testing::Environment {
public:
    void SetUp() override { SDL_InitSubSystem(SDL_INIT_VIDEO); }
};

const auto* const video_environment = ::testing::AddGlobalTestEnvironment(new VideoEnvironment);

} // namespace

bool LogCollector::Saw(const std::string& text) const
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

void BridgeFixture::SetUp()
{
    SWindowCreateDesc window_desc;
    window_desc._mode = 2;
    window_desc._windowed = true;
    window_desc._title = "3D bridge test";
    window_manager = CreateWindowManager(window_desc);
    core::accessor<IWindow>::Fill(window_manager->GetWindow());
    core::accessor<IWindowInternal>::Fill(window_manager->GetWindowInternal());
    GraphicsDesc desc;
    desc._mode = 2;
    desc._depth_buffer = true; // as the game runs it
    graphics_manager = CreateGraphicsManager(desc);
    ASSERT_TRUE(graphics_manager.IsValid());
    graphics = core::singleton<CDx9Graphics>::instance;
    const core::singleton_ref<IGraphics3d> graphics3d = graphics_manager->GetGraphics3d();
    ASSERT_TRUE(graphics3d.IsValid());
    device = graphics3d->GetDevice();
    ASSERT_NE(device, nullptr);
    device->setEventReceiver(&log);
    driver = device->getVideoDriver();
    graphics->BeginScene(nullptr);
    graphics->Clear(0xFF000000u, CLEAR_COLOR | CLEAR_DEPTH);
    driver->beginScene();
}

void BridgeFixture::TearDown()
{
    if (graphics_manager.IsValid()) {
        graphics->EndScene();
        device->setEventReceiver(nullptr);
        graphics_manager->Destroy();
    }
    core::accessor<IWindow>::Clear();
    core::accessor<IWindowInternal>::Clear();
    if (window_manager.IsValid())
        window_manager->Destroy();
}

uint32_t BridgeFixture::RgbAt(int x, int y)
{
    const std::vector<uint8_t> bgra = graphics->ReadPixels(x, y, 1, 1);
    return static_cast<uint32_t>(bgra[2]) << 16 | static_cast<uint32_t>(bgra[1]) << 8 | bgra[0];
}

irr::video::ITexture* BridgeFixture::SolidTexture(const char* name, uint32_t color)
{
    irr::video::IImage* image =
        driver->createImage(irr::video::ECF_A8R8G8B8, irr::core::dimension2d<irr::u32>(4, 4));
    image->fill(irr::video::SColor(color));
    irr::video::ITexture* texture = driver->addTexture(name, image);
    image->drop();
    return texture;
}

irr::video::SMaterial BridgeFixture::Unlit(irr::video::ITexture* texture)
{
    irr::video::SMaterial material;
    material.Lighting = false;
    material.BackfaceCulling = false;
    material.setTexture(0, texture);
    return material;
}

} // namespace ovra::kernel_impl

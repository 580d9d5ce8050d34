/*
 * Tests how the bridge video driver handles materials: a texture from another driver, the limit on
 * dynamic lights, and images turned into textures. The last test checks which driver types
 * createOvraDevice accepts. BridgeMaterialTest maps clip space to the screen after the base setup.
 * DrawSquare then draws a square whose vertices all share one texture coordinate. Pixel checks
 * read the square's middle and a point beside it.
 */
#include "bridge_fixture.h"

#include "irr/irr_device_ovra.h"
#include "test_rgb.h"

namespace {

using namespace irr;
using ovra::kernel_impl::BridgeFixture;

// A texture some other driver made.
class ForeignTexture final : public video::ITexture {
public:
    // Reports fixed values and gives no memory on lock; it is a texture the bridge driver did not
    // create.
    ForeignTexture() : ITexture("foreign") {}
    void* lock(video::E_TEXTURE_LOCK_MODE, u32) override { return nullptr; }
    void unlock() override {}
    const core::dimension2d<u32>& getOriginalSize() const override { return _size; }
    const core::dimension2d<u32>& getSize() const override { return _size; }
    video::E_DRIVER_TYPE getDriverType() const override { return video::EDT_OPENGL; }
    video::ECOLOR_FORMAT getColorFormat() const override { return video::ECF_A8R8G8B8; }
    // 16 bytes per row: 4 pixels at 4 bytes each in A8R8G8B8.
    u32 getPitch() const override { return 16; }
    void regenerateMipMapLevels(void*) override {}

private:
    core::dimension2d<u32> _size{4, 4};
};

class BridgeMaterialTest : public BridgeFixture {
protected:
    void SetUp() override
    {
        BridgeFixture::SetUp();
        MapClipSpaceToScreen();
    }

    // A square over the middle of the screen facing the viewer.
    void DrawSquare()
    {
        video::S3DVertex vertices[4];
        const f32 corners[4][2] = {{-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}, {-0.5f, -0.5f}};
        for (int i = 0; i < 4; ++i) {
            vertices[i].Pos.set(corners[i][0], corners[i][1], 0.5f);
            vertices[i].Normal.set(0, 0, -1);
            // Every vertex samples the texture's centre, so the square takes one flat colour from
            // the texture.
            vertices[i].TCoords.set(0.5f, 0.5f);
        }
        // Two triangles, 0-1-2 and 0-2-3, split the quad; 2 is the primitive count.
        const u16 indices[] = {0, 1, 2, 0, 2, 3};
        driver->drawVertexPrimitiveList(vertices, 4, indices, 2);
    }
};

TEST_F(BridgeMaterialTest, ForeignTexturesAreRefusedAndTheLayerKeepsItsTexture)
{
    driver->setMaterial(Unlit(SolidTexture("red", 0xFFFF0000u)));
    ForeignTexture* foreign = new ForeignTexture;
    // The foreign texture is refused with a logged error, and the layer keeps the red texture set
    // just before it.
    driver->setMaterial(Unlit(foreign));
    DrawSquare();
    // The test made this texture with new, so it drops its own reference.
    foreign->drop();
    EXPECT_EQ(RgbAt(400, 300), kRed);
    // The point beside the square stays black, so only the square was drawn red.
    EXPECT_EQ(RgbAt(100, 300), kBlack);
    EXPECT_TRUE(log.Saw("Fatal Error: Tried to set a texture not owned by this driver."));
}

TEST_F(BridgeMaterialTest, FourLightsAtMostReachTheEngine)
{
    video::SMaterial material = Unlit(SolidTexture("white", 0xFFFFFFFFu));
    // With ambient and emissive black and diffuse white, only the lights' diffuse colour reaches
    // the square.
    material.Lighting = true;
    material.AmbientColor.set(255, 0, 0, 0);
    material.EmissiveColor.set(255, 0, 0, 0);
    material.DiffuseColor.set(255, 255, 255, 255);
    driver->setMaterial(material);
    // Four dim red lights, then a fifth that would add green.
    video::SLight light;
    light.Type = video::ELT_DIRECTIONAL;
    light.Direction.set(0, 0, 1);
    light.AmbientColor = video::SColorf(0, 0, 0, 1);
    light.SpecularColor = video::SColorf(0, 0, 0, 1);
    light.DiffuseColor = video::SColorf(0.125f, 0, 0, 1);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(driver->addDynamicLight(light), i);
    light.DiffuseColor = video::SColorf(0, 1, 0, 1);
    EXPECT_EQ(driver->addDynamicLight(light), -1);
    DrawSquare();
    const uint32_t lit = RgbAt(400, 300);
    // Four red diffuse lights at 0.125 add up to 0.5, about 128 of 255. Green and blue at zero
    // show that the fifth light was not applied.
    EXPECT_NEAR(static_cast<int>(lit >> 16), 128, 2);
    EXPECT_EQ(lit & 0xFFFF, 0u);

    driver->deleteAllDynamicLights();
    // The clear colour is blue, so a black square in the middle is told apart from the background.
    graphics->Clear(0xFF0000FFu, ovra::CLEAR_COLOR | ovra::CLEAR_DEPTH);
    DrawSquare();
    EXPECT_EQ(RgbAt(400, 300), kBlack);
}

TEST_F(BridgeMaterialTest, ImagesBecomeTexturesWithPowerOfTwoSides)
{
    video::IImage* image =
        driver->createImage(video::ECF_A8R8G8B8, core::dimension2d<u32>(100, 60));
    image->fill(video::SColor(0xFFFF0000u));
    video::ITexture* texture = driver->addTexture("picture", image);
    image->drop();
    ASSERT_NE(texture, nullptr);
    // 100 by 60 grows to the next powers of two, 128 by 64. The original size is still reported.
    EXPECT_EQ(texture->getSize(), core::dimension2d<u32>(128, 64));
    EXPECT_EQ(texture->getOriginalSize(), core::dimension2d<u32>(100, 60));
    // 512 bytes per row: 128 pixels at 4 bytes each.
    EXPECT_EQ(texture->getPitch(), 512u);
    EXPECT_EQ(driver->getTexture("picture"), texture);

    // The picture is scaled over the whole texture.
    driver->setMaterial(Unlit(texture));
    DrawSquare();
    EXPECT_EQ(RgbAt(400, 300), kRed);
}

TEST(BridgeDeviceTest, DevicesExistOnlyForDriversThatCanBeMade)
{
    struct Case {
        int driver_type;
        bool with_graphics;
        bool made;
    };
    // Only driver type 0 yields a device; types 4, 5 and 7 return null.
    for (const Case c : {Case{0, false, true}, Case{4, false, false}, Case{5, false, false},
                         Case{7, false, false}}) {
        SIrrlichtCreationParameters params;
        params.DriverType = static_cast<video::E_DRIVER_TYPE>(c.driver_type);
        params.WindowSize.set(800, 600);
        IrrlichtDevice* device = createOvraDevice(params, nullptr);
        EXPECT_EQ(device != nullptr, c.made) << c.driver_type;
        if (device)
            device->drop();
    }
}

} // namespace

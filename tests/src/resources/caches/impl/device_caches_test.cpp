/*
 * Runs the texture and sprite caches against a real screen and graphics device in place of the
 * test device. A small image file and a script that cuts a sprite from it are written to disk. The
 * test then checks the frame rectangles, the gray copy of the texture and what each purge frees.
 */
#include "cache_fixture.h"
#include "test_screen.h"

using namespace ovra;
using namespace ovra::resources_impl;

namespace {

// An uncompressed true-colour image with alpha, top row first; pixels are ARGB.
std::string tga(int width, int height, const std::vector<uint32_t>& pixels)
{
    std::string file = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    file += {static_cast<char>(width), 0, static_cast<char>(height), 0, 32, 0x28};
    // Each pixel is written as four bytes, lowest byte first, so 0xFFFF0000 is stored as 00 00 FF
    // FF.
    for (uint32_t argb : pixels)
        for (int shift : {0, 8, 16, 24})
            file += static_cast<char>((argb >> shift) & 0xFF);
    return file;
}

} // namespace

// The caches over a real window and graphics device in place of the test device.
class CachesOnDevice : public SpriteCachesTest {
protected:
    // Descriptions hold texture references. Sprites are cleared first, then textures, while every
    // member, the screen included, still exists.
    ~CachesOnDevice() override
    {
        _sprites.Clear();
        _textures.Clear();
    }

    test::TestScreen _screen{"Caches test"};
};

TEST_F(CachesOnDevice, StripsAreCutFromTheLoadedImageAndGrayCopiesAreGray)
{
    Write("pics/strip.tga", tga(3, 2, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, //
                                       0xFF808080, 0xFF000000, 0xFFFFFFFF}));
    WriteScript("graphics.xml", "<Texture alias=\"strip\" file=\"pics/strip.tga\">"
                                "<Sprite alias=\"walk\" rect=\"0, 0, 1, 1\" frames=\"4\"/>"
                                "</Texture>");
    _textures.LoadScript("graphics.xml");
    _sprites.LoadScript("graphics.xml");

    const SSpriteDesc& walk = _sprites.GetSprite("walk");
    ASSERT_TRUE(walk._quad._texture);
    EXPECT_EQ(walk._quad._texture->GetName(), "strip");
    EXPECT_EQ(walk._quad._texture->GetImageSize(), (core::ipoint{3, 2}));
    // Four 1x1 frames are stepped across the 3-wide image: three along the top row, then the
    // fourth wraps to the start of the second row.
    const core::rect expected[] = {{0, 0, 1, 1}, {1, 0, 2, 1}, {2, 0, 3, 1}, {0, 1, 1, 2}};
    ASSERT_EQ(walk._frames.size(), 4u);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(walk._frames[i]._texture_rect, expected[i]) << i;

    core::ref_ptr<ITexture> gray = _textures.GetGrayTexture(walk._quad._texture);
    ASSERT_TRUE(gray);
    EXPECT_TRUE(gray->IsGray());
    EXPECT_EQ(gray->GetName(), "(GRAY)strip");
    // The top-left pixel is red in the source. Equal, nonzero first three bytes show that the gray
    // copy converts the colour instead of dropping it.
    const auto* pixel = static_cast<const uint8_t*>(gray->Lock(true, 0, 0, 1, 1));
    ASSERT_NE(pixel, nullptr);
    EXPECT_EQ(pixel[0], pixel[1]);
    EXPECT_EQ(pixel[1], pixel[2]);
    EXPECT_NE(pixel[0], 0);
    gray->Unlock();

    // The description still holds the texture: only the unheld gray copy goes.
    gray = nullptr;
    // The sprite purge returns true. A second texture purge also frees one texture, yet GetSprite
    // afterwards still yields a texture 3 wide.
    EXPECT_EQ(_textures.Purge(), 1);
    EXPECT_TRUE(_sprites.Purge());
    EXPECT_EQ(_textures.Purge(), 1);
    EXPECT_EQ(_sprites.GetSprite("walk")._quad._texture->GetImageWidth(), 3);
}

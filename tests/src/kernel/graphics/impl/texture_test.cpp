/*
 * Checks textures made by the graphics device. It covers CPU-side locking of created textures in
 * BGRA rows, loading TGA and DDS pictures from memory with names and gray conversion, and edge
 * filtering when a picture is scaled. It also covers refusal of bad or oversized data, render
 * targets across a device reset, textures after the device is destroyed, and the logged load
 * statistics. Images are built byte by byte in the test, and drawn results are read back with
 * RgbAt and PixelAt, whose values hold red above green above blue.
 */
#include "engine_cells.h"
#include "graphics_fixture.h"
#include "kernel/graphics/impl/dx9_texture.h"
#include "recording_log.h"

#include <array>
#include <climits>
#include <cstring>

namespace ovra::kernel_impl {
namespace {

using GraphicsTextureTest = GraphicsFixture;

// An uncompressed true-colour image with alpha of blue, green, red and alpha bytes, top row
// first.
std::vector<uint8_t> TgaImage(uint8_t width, uint8_t height, const std::vector<uint8_t>& bgra)
{
    // Width and height sit in the low bytes of their header fields with the high bytes zero, so
    // this helper only builds pictures up to 255 on a side. The pixel bytes are appended as given,
    // with no check of their count.
    std::vector<uint8_t> tga = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, width, 0, height, 0, 32, 0x28};
    tga.insert(tga.end(), bgra.begin(), bgra.end());
    return tga;
}

std::vector<uint8_t> TwoPixelImage(std::array<uint8_t, 4> left, std::array<uint8_t, 4> right)
{
    // The left pixel comes first, then the right, giving a 2 by 1 picture of 8 bytes.
    std::vector<uint8_t> pixels(left.begin(), left.end());
    pixels.insert(pixels.end(), right.begin(), right.end());
    return TgaImage(2, 1, pixels);
}

TEST_F(GraphicsTextureTest, LockHandsOutBgraRowsOfTheCpuCopy)
{
    core::ref_ptr<ITexture> texture = graphics->CreateTexture(8, 4);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->GetSize(), (core::ipoint{8, 4}));
    EXPECT_EQ(texture->GetImageSize(), (core::ipoint{8, 4}));
    // Zero width and height lock the whole texture and return its first byte.
    auto* whole = static_cast<uint8_t*>(texture->Lock(false, 0, 0, 0, 0));
    ASSERT_NE(whole, nullptr);
    texture->Unlock();
    auto* at = static_cast<uint8_t*>(texture->Lock(false, 3, 2, 2, 1));
    // Rows are 8 pixels of 4 bytes, so pixel (3, 2) lies (2 × 8 + 3) × 4 = 76 bytes after the
    // start.
    EXPECT_EQ(at, whole + (2 * 8 + 3) * 4);
    const uint8_t blue_green_red_alpha[4] = {10, 20, 30, 255};
    std::memcpy(at, blue_green_red_alpha, 4);
    texture->Unlock();
    // x 7 plus width 2 reaches 9, past the 8-pixel width, so the lock is refused.
    EXPECT_EQ(texture->Lock(true, 7, 3, 2, 1), nullptr);
    // Rectangles reaching past the texture by any amount are refused, huge ones included.
    EXPECT_EQ(texture->Lock(true, 1, 0, INT_MAX, 1), nullptr);
    EXPECT_EQ(texture->Lock(true, 0, 2, 1, INT_MAX), nullptr);

    // The written pixel is what the GPU draws.
    graphics->BeginScene(nullptr);
    SSpriteQuad quad = Quad(0, 0, 8, 4, 0xFFFFFFFFu, texture);
    graphics->DrawQuad(quad);
    // The written bytes 10, 20 and 30 are blue, green and red, so the screen shows red 0x1E, green
    // 0x14 and blue 0x0A.
    EXPECT_EQ(RgbAt(3, 2), 0x1E140Au);
    graphics->EndScene();
}

TEST_F(GraphicsTextureTest, LoadedTexturesKeepTheirNameAndGrayFlag)
{
    const std::vector<uint8_t> image = TwoPixelImage({200, 100, 0, 255}, {1, 2, 3, 128});
    const auto* data = reinterpret_cast<const char*>(image.data());
    const int size = static_cast<int>(image.size());

    core::ref_ptr<ITexture> plain = graphics->LoadTexture(data, size, 0, "plain");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->GetName(), "plain");
    EXPECT_FALSE(plain->IsGray());
    EXPECT_EQ(plain->GetImageSize(), (core::ipoint{2, 1}));
    // A loaded texture refuses a lock with false as first argument but gives its pixels with true,
    // with bytes unchanged from the file.
    EXPECT_EQ(plain->Lock(false, 0, 0, 0, 0), nullptr);
    const auto* pixels = static_cast<const uint8_t*>(plain->Lock(true, 0, 0, 0, 0));
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(std::vector<uint8_t>(pixels, pixels + 8),
              (std::vector<uint8_t>{200, 100, 0, 255, 1, 2, 3, 128}));
    plain->Unlock();

    core::ref_ptr<ITexture> gray = graphics->LoadTexture(data, size, TEXTURE_GRAY, "gray");
    ASSERT_TRUE(gray);
    EXPECT_TRUE(gray->IsGray());
    pixels = static_cast<const uint8_t*>(gray->Lock(true, 0, 0, 0, 0));
    // With TEXTURE_GRAY the first pixel's blue 200, green 100 and red 0 become 150 (0x96) in each
    // colour channel, with alpha kept at 255.
    EXPECT_EQ(std::vector<uint8_t>(pixels, pixels + 4), (std::vector<uint8_t>{150, 150, 150, 255}));
    gray->Unlock();
    // The GPU has the gray picture from the one upload of the load.
    BeginBlackScene();
    graphics->DrawQuad(Quad(0, 0, 2, 1, 0xFFFFFFFFu, gray));
    EXPECT_EQ(RgbAt(0, 0), 0x969696u);
    graphics->EndScene();

    // Asking for a gray version of a texture that is already gray returns that same texture. A
    // plain source gives a new gray texture under the new name and stays plain itself.
    EXPECT_EQ(graphics->CreateGrayTexture(gray, "gray"), gray);
    core::ref_ptr<ITexture> copy = graphics->CreateGrayTexture(plain, "other");
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, plain);
    EXPECT_TRUE(copy->IsGray());
    EXPECT_FALSE(plain->IsGray());
    EXPECT_EQ(copy->GetName(), "other");

    // A texture that already has a name cannot be renamed and keeps its name. A copy made with a
    // null name can take one.
    EXPECT_FALSE(graphics->SetTextureName(plain, "renamed"));
    EXPECT_EQ(plain->GetName(), "plain");
    core::ref_ptr<ITexture> unnamed = graphics->CopyTexture(plain, nullptr);
    EXPECT_TRUE(graphics->SetTextureName(unnamed, "named"));
    EXPECT_EQ(unnamed->GetName(), "named");
}

// A 4 by 4 DXT1 picture of one red block.
std::vector<uint8_t> RedDxt1Image()
{
    std::vector<uint8_t> dds = {'D', 'D', 'S', ' '};
    // Each value is written least significant byte first.
    const auto put32 = [&dds](uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8)
            dds.push_back(static_cast<uint8_t>(value >> shift));
    };
    for (uint32_t value : {124u, 0x1007u, 4u, 4u})
        put32(value); // header size, flags, height, width
    for (int i = 0; i < 14; ++i)
        put32(0);
    put32(32);
    put32(0x4); // a four-character code follows
    dds.insert(dds.end(), {'D', 'X', 'T', '1'});
    for (int i = 0; i < 5; ++i)
        put32(0);
    put32(0x1000);
    for (int i = 0; i < 4; ++i)
        put32(0);
    // Colour 0 pure red in 5-6-5, colour 1 black, every texel colour 0.
    dds.insert(dds.end(), {0x00, 0xF8, 0x00, 0x00, 0, 0, 0, 0});
    return dds;
}

TEST_F(GraphicsTextureTest, BlockCompressedPictureDrawsButKeepsNoCpuCopy)
{
    const std::vector<uint8_t> image = RedDxt1Image();
    core::ref_ptr<ITexture> texture =
        graphics->LoadTexture(reinterpret_cast<const char*>(image.data()),
                              static_cast<int>(image.size()), TEXTURE_MIPMAP, "dxt");
    ASSERT_TRUE(texture);
    // Block-compressed data keeps no CPU copy, so a read lock gives null and the kept pixel vector
    // is empty. The 4 by 4 block still draws red at (1, 2).
    EXPECT_EQ(texture->Lock(true, 0, 0, 0, 0), nullptr);
    EXPECT_TRUE(dynamic_cast<CDx9IncTexture&>(*texture).GetGlTexture()->Pixels().empty());
    BeginBlackScene();
    graphics->DrawQuad(Quad(0, 0, 4, 4, 0xFFFFFFFFu, texture));
    EXPECT_EQ(RgbAt(1, 2), 0xFF0000u);
    graphics->EndScene();
}

// Clear black texels around a picture would be filtered into its edges as a grey rim.
TEST_F(GraphicsTextureTest, ClearBlackPixelsLendNoDarkRimToAScaledPicture)
{
    // Bytes are blue, green, red and alpha: an opaque colour for the 2 by 2 centre, and fully
    // clear black for the ring of texels around it.
    constexpr std::array<uint8_t, 4> edge = {0xC0, 0x80, 0x40, 0xFF}, clear = {0, 0, 0, 0};
    std::vector<uint8_t> pixels;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            const auto& p = x >= 1 && x <= 2 && y >= 1 && y <= 2 ? edge : clear;
            pixels.insert(pixels.end(), p.begin(), p.end());
        }
    const std::vector<uint8_t> image = TgaImage(4, 4, pixels);
    core::ref_ptr<ITexture> texture = graphics->LoadTexture(
        reinterpret_cast<const char*>(image.data()), static_cast<int>(image.size()), 0, "rim");
    ASSERT_TRUE(texture);

    graphics->BeginScene(nullptr);
    graphics->Clear(0xFFFFFFFFu, CLEAR_COLOR);
    graphics->DrawQuad(Quad(10, 10, 26, 26, 0xFFFFFFFFu, texture)); // four times as large
    for (int y = 8; y < 28; ++y)
        for (int x = 8; x < 28; ++x) {
            const uint32_t pixel = PixelAt(x, y);
            // Every channel over the area from 8 to 27, which includes white background just
            // outside the quad, must reach the picture's own value less 1 for rounding. Any
            // blending toward the black of the clear texels would fall below that.
            for (int channel = 0; channel < 3; ++channel)
                EXPECT_GE(static_cast<int>(pixel >> (8 * channel) & 0xFF), edge[channel] - 1)
                    << x << "," << y << " channel " << channel;
        }
    // The picture itself is all there.
    EXPECT_EQ(RgbAt(18, 18), 0x4080C0u);
    graphics->EndScene();
}

TEST_F(GraphicsTextureTest, BadDataAndMissingFilesGiveNull)
{
    const char junk[] = "not an image at all";
    // Bytes that form no known image give null, as does a path passed with size 0 for a file that
    // does not exist, and a null pointer with size 0.
    EXPECT_FALSE(graphics->LoadTexture(junk, sizeof junk, 0, "junk"));
    EXPECT_FALSE(graphics->LoadTexture("no/such/file.png", 0, 0, "missing"));
    EXPECT_FALSE(graphics->LoadTexture(nullptr, 0, -1, nullptr));
    // A zero width makes creation fail.
    EXPECT_FALSE(graphics->CreateTexture(0, 16));
}

TEST_F(GraphicsTextureTest, TargetDrawsRowZeroAtTheTopAndSurvivesAReset)
{
    core::ref_ptr<ITarget> target = graphics->CreateTarget(64, 32, false, true);
    ASSERT_TRUE(target);
    EXPECT_EQ(target->GetTexture()->GetImageSize(), (core::ipoint{64, 32}));
    const auto fill = [&] {
        graphics->BeginScene(target);
        graphics->Clear(0xFF000000u, CLEAR_COLOR);
        // Each fill clears to opaque black and paints red over the top 16 of the 32 rows.
        graphics->DrawQuad(Quad(0, 0, 64, 16, 0xFFFF0000u));
        graphics->EndScene();
    };
    const auto expect_red_top = [&](const char* when) {
        // A read lock on the target texture gives its rows. The first pixel must be red in BGRA
        // order, (0, 0, 255, 255), and the first pixel of the last row, 31 × 64 × 4 bytes in, must
        // be black.
        const auto* pixels = static_cast<const uint8_t*>(target->GetTexture()->Lock(true, 0, 0, 0, 0));
        ASSERT_NE(pixels, nullptr) << when;
        EXPECT_EQ(std::vector<uint8_t>(pixels, pixels + 4), (std::vector<uint8_t>{0, 0, 255, 255}))
            << when;
        const uint8_t* bottom = pixels + 31 * 64 * 4;
        EXPECT_EQ(std::vector<uint8_t>(bottom, bottom + 4), (std::vector<uint8_t>{0, 0, 0, 255}))
            << when;
        target->GetTexture()->Unlock();
    };
    fill();
    expect_red_top("before the reset");

    // After the simulated loss the target keeps its 64 by 32 size and can be drawn into again with
    // the same result.
    graphics->SimulateDeviceLoss();
    EXPECT_EQ(target->GetTexture()->GetSize(), (core::ipoint{64, 32}));
    fill();
    expect_red_top("after the reset");

    // Drawn on the screen, the target keeps its top at the top.
    BeginBlackScene();
    graphics->DrawQuad(Quad(0, 0, 64, 32, 0xFFFFFFFFu, target->GetTexture()));
    // Row 2 reads red and row 30 black, so the target texture is not turned upside down when
    // sampled.
    EXPECT_EQ(RgbAt(10, 2), 0xFF0000u);
    EXPECT_EQ(RgbAt(10, 30), 0u);
    graphics->EndScene();
}

TEST_F(GraphicsTextureTest, TexturesLoseTheirPicturesWhenTheDeviceGoes)
{
    core::ref_ptr<ITexture> texture = graphics->CreateTexture(4, 4);
    // Destroying the graphics while the test still holds the texture leaves it with no picture:
    // locks fail and its size reads 0 by 0.
    screen->DestroyGraphics();
    EXPECT_EQ(texture->Lock(true, 0, 0, 0, 0), nullptr);
    EXPECT_EQ(texture->GetSize(), (core::ipoint{0, 0}));
}

// Every load counts, a failed one too; writing the statistics starts them again.
TEST_F(GraphicsTextureTest, LoadStatisticsAreWrittenAndStartAgain)
{
    recording_log log;
    scoped_cell<ILog> log_cell{&log};
    // A 64 by 64 opaque white picture: 64 × 64 × 4 = 16384 bytes of pixels plus 18 bytes of
    // header.
    std::vector<uint8_t> tga = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 64, 0, 64, 0, 32, 0x28};
    tga.resize(tga.size() + 64 * 64 * 4, 0xFF);
    EXPECT_TRUE(graphics->LoadTexture(reinterpret_cast<const char*>(tga.data()),
                                      static_cast<int>(tga.size()), 0, "opaque"));
    const char junk[] = "not an image at all";
    // The junk load fails yet still counts, making 2 loads.
    EXPECT_FALSE(graphics->LoadTexture(junk, sizeof junk, 0, "junk"));
    // This call, with null data and flags -1, writes the statistics: 2 textures, with the 16402
    // file bytes plus 20 junk bytes shown as 16K and the 16384 pixel bytes as 16K. The next
    // identical call writes the counts started again, all zero.
    EXPECT_FALSE(graphics->LoadTexture(nullptr, 0, -1, nullptr));
    EXPECT_FALSE(graphics->LoadTexture(nullptr, 0, -1, nullptr));
    EXPECT_TRUE(log.Has(4, "Loaded 2 textures. Total size: 16K in files, 16K in memory."));
    EXPECT_TRUE(log.Has(4, "Loaded 0 textures. Total size: 0K in files, 0K in memory."));
}

// The device's largest side is checked from the header: nothing of the picture is decoded.
TEST_F(GraphicsTextureTest, APictureWiderThanTheDeviceTakesIsRefusedFromItsHeader)
{
    recording_log log;
    scoped_cell<ILog> log_cell{&log};
    GLint largest = 0;
    // The device's limit is queried so the test can pick a width one past it.
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    ASSERT_GT(largest, 0);
    ASSERT_LT(largest, 65535) << "a wider picture than a TGA header can give";
    const int wide = largest + 1;
    // The header alone: its pixel data would be far too short anyway.
    const std::vector<uint8_t> tga = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, uint8_t(wide & 0xFF),
                                      uint8_t(wide >> 8), 1, 0, 32, 0x28};
    EXPECT_FALSE(graphics->LoadTexture(reinterpret_cast<const char*>(tga.data()),
                                       static_cast<int>(tga.size()), 0, "wide"));
    // The refusal comes with a warning that names both the picture's size and the limit.
    EXPECT_TRUE(log.HasWarning("Error: can't load texture from memory (image of " +
                               std::to_string(wide) + " x 1 is larger than " +
                               std::to_string(largest) + " pixels on a side)."));
}

} // namespace
} // namespace ovra::kernel_impl

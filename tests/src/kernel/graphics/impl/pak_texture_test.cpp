/*
 * Tests loading textures from a pak. SetUp writes a pak holding one 2 x 2 PNG made with libpng
 * into a temporary folder and mounts it through a file system published to IFileSystem. The tests
 * load it under names whose case and slashes differ from the stored path, compare the decoded
 * pixels, and use DecodeAhead and DropDecodedAhead. TearDown clears the accessor and destroys the
 * file system before the graphics fixture's own teardown.
 */
#include "engine_cells.h"
#include "graphics_fixture.h"
#include "scoped_temp_folder.h"

#include "kernel/file_system/file_system_manager.h"
#include "kernel/file_system/impl/pak_writer.h"

#include <png.h>

#include <fstream>

namespace ovra::kernel_impl {
namespace {

// A 2 by 2 PNG: top row blue and green, bottom row red and half-transparent white.
std::vector<uint8_t> SmallPng()
{
    // Four RGBA pixels, row by row: blue, green, red, then white at alpha 128.
    const uint8_t rgba[] = {0, 0, 255, 255, 0, 255, 0, 255, 255, 0, 0, 255, 255, 255, 255, 128};
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = 2;
    image.height = 2;
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // The first call, with no buffer, only reports the size needed; the second writes the PNG into
    // a buffer of that size.
    png_image_write_to_memory(&image, nullptr, &size, 0, rgba, 0, nullptr);
    std::vector<uint8_t> png(size);
    png_image_write_to_memory(&image, png.data(), &size, 0, rgba, 0, nullptr);
    // Trims the vector to the size the second write reports.
    png.resize(size);
    return png;
}

class PakTextureTest : public GraphicsFixture {
protected:
    void SetUp() override
    {
        GraphicsFixture::SetUp();
        const std::vector<uint8_t> pak =
            build_pak({{"Textures/Tiles.png", SmallPng()}}, FileSystemDesc{}._index_key);
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before CreateFileSystem opens it.
        std::ofstream(folder / "data.pak", std::ios::binary)
            .write(reinterpret_cast<const char*>(pak.data()), static_cast<std::streamsize>(pak.size()));
        FileSystemDesc desc;
        desc._use_pak = true;
        desc._pak_name = folder / "data.pak";
        desc._folder_mode = 2;
        file_system = CreateFileSystem(desc);
        core::accessor<IFileSystem>::Fill(file_system->GetFileSystem());
    }
    void TearDown() override
    {
        core::accessor<IFileSystem>::Clear();
        file_system->Destroy();
        GraphicsFixture::TearDown();
    }

    // Members are destroyed in reverse order, so the file system member goes first, then the
    // temporary folder, then os_io.
    scoped_os_io os_io;
    scoped_temp_folder folder;
    core::singleton_ref<IFileSystemManager> file_system;
};

TEST_F(PakTextureTest, PngFromThePakBecomesBgraPixels)
{
    core::ref_ptr<ITexture> texture =
        graphics->LoadTexture("textures\\tiles.png", 0, TEXTURE_MIPMAP, "tiles");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->GetSize(), (core::ipoint{2, 2}));
    const auto* pixels = static_cast<const uint8_t*>(texture->Lock(true, 0, 0, 0, 0));
    ASSERT_NE(pixels, nullptr);
    // The RGBA pixels come back with red and blue swapped: blue becomes 255, 0, 0, 255, and the
    // alpha of 128 is kept.
    EXPECT_EQ(std::vector<uint8_t>(pixels, pixels + 16),
              (std::vector<uint8_t>{255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255,
                                    255, 128}));
    texture->Unlock();
    // A name the pak does not hold gives an empty reference.
    EXPECT_FALSE(graphics->LoadTexture("textures/missing.png", 0, 0, "missing"));
}

// Decoded ahead on the worker (or, still waiting its turn, by the load itself), a picture loads
// as the same texture; a file not there is not decoded; what no load took is dropped.
TEST_F(PakTextureTest, APictureDecodedAheadLoadsTheSamePixels)
{
    const auto pixels_of = [](const core::ref_ptr<ITexture>& texture) {
        const auto* pixels = static_cast<const uint8_t*>(texture->Lock(true, 0, 0, 0, 0));
        std::vector<uint8_t> copy(pixels, pixels + 16);
        texture->Unlock();
        return copy;
    };
    const core::ref_ptr<ITexture> plain = graphics->LoadTexture("textures\\tiles.png", 0, 0, "a");
    ASSERT_TRUE(plain);
    // Twenty rounds give both orders a chance: the worker decoding first, or the load decoding a
    // picture still waiting its turn.
    for (int run = 0; run < 20; ++run) {
        ASSERT_TRUE(graphics->DecodeAhead("textures\\tiles.png"));
        const core::ref_ptr<ITexture> ahead =
            graphics->LoadTexture("textures\\tiles.png", 0, 0, "b");
        ASSERT_TRUE(ahead);
        EXPECT_EQ(pixels_of(ahead), pixels_of(plain)) << run;
    }
    EXPECT_FALSE(graphics->DecodeAhead("textures/missing.png"));
    ASSERT_TRUE(graphics->DecodeAhead("textures\\tiles.png"));
    // After the drop, the same name still loads the same pixels.
    graphics->DropDecodedAhead();
    const core::ref_ptr<ITexture> after_drop =
        graphics->LoadTexture("textures\\tiles.png", 0, 0, "c");
    ASSERT_TRUE(after_drop);
    EXPECT_EQ(pixels_of(after_drop), pixels_of(plain));
}

} // namespace
} // namespace ovra::kernel_impl

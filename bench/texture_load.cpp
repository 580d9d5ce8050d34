// Loads a 1024 by 1024 true-colour picture with mipmaps and a 1024 by 1024 DXT1 picture through
// the engine's graphics device, and prints per load the milliseconds, the picture transfers to
// the GPU, the mipmap builds and the bytes of CPU copy the texture keeps.
// Usage: bench_texture_load [loads]
#include "bench_screen.h"
#include "kernel/graphics/impl/dx9_texture.h"
#include "kernel/graphics/impl/gl_api.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <vector>

namespace {

// Counts of calls passed on to the GL library; Measure resets them before each series of loads.
int g_transfers = 0;
int g_mipmap_builds = 0;

// The GL library's own entry, found behind the counting one below.
template <class F>
F next_entry(const char* name)
{
    // RTLD_NEXT finds the next definition of the name after this program in symbol lookup order,
    // which lets each wrapper below call the GL library's own entry.
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

} // namespace

// The engine's calls land here first: they are counted and passed on.
extern "C" {
// Because these are defined in the program, they take the place of the library's entries for
// dynamically linked calls. Each looks up the real entry once, on its first call, and counts every
// call.
void glTexImage2D(GLenum target, GLint level, GLint internal_format, GLsizei width,
                  GLsizei height, GLint border, GLenum format, GLenum type, const void* pixels)
{
    static const auto next = next_entry<decltype(&glTexImage2D)>("glTexImage2D");
    ++g_transfers;
    next(target, level, internal_format, width, height, border, format, type, pixels);
}

void glTexSubImage2D(GLenum target, GLint level, GLint x, GLint y, GLsizei width, GLsizei height,
                     GLenum format, GLenum type, const void* pixels)
{
    static const auto next = next_entry<decltype(&glTexSubImage2D)>("glTexSubImage2D");
    ++g_transfers;
    next(target, level, x, y, width, height, format, type, pixels);
}

void glGenerateMipmap(GLenum target)
{
    static const auto next = next_entry<decltype(&glGenerateMipmap)>("glGenerateMipmap");
    ++g_mipmap_builds;
    next(target);
}
}

namespace {

using namespace ovra;

// Writes little-endian whatever the host, as the DDS fields require.
void put32(std::vector<uint8_t>& out, uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<uint8_t>(value >> shift));
}

// An uncompressed 32-bit TGA of a colour ramp, top row first.
std::vector<uint8_t> MakeTga(uint16_t side)
{
    // Image type 2 is uncompressed true colour, with no ID field and no colour map. Width and
    // height follow as 16-bit little-endian values.
    std::vector<uint8_t> tga = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (uint16_t value : {side, side})
        tga.insert(tga.end(), {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)});
    // 32 bits per pixel; the descriptor 0x28 sets 8 alpha bits and a top-left origin.
    tga.insert(tga.end(), {32, 0x28});
    // Pixels are stored as B, G, R, A, with blue the low byte of x and green the low byte of y, so
    // x = 300 gives blue 44. For a side of 1024 the file holds 18 + 4194304 bytes.
    for (uint32_t y = 0; y < side; ++y)
        for (uint32_t x = 0; x < side; ++x)
            tga.insert(tga.end(), {static_cast<uint8_t>(x), static_cast<uint8_t>(y), 128, 255});
    return tga;
}

std::vector<uint8_t> MakeDxt1(uint32_t side)
{
    // After the magic comes a 124-byte header. Its flags mark caps, height, width and pixel format
    // as set, and its pixel format uses the FOURCC flag with DXT1. No mip levels are stored.
    std::vector<uint8_t> dds = {'D', 'D', 'S', ' '};
    for (uint32_t value : {124u, 0x1007u, side, side})
        put32(dds, value);
    for (int i = 0; i < 14; ++i)
        put32(dds, 0);
    put32(dds, 32);
    put32(dds, 0x4);
    dds.insert(dds.end(), {'D', 'X', 'T', '1'});
    for (int i = 0; i < 5; ++i)
        put32(dds, 0);
    put32(dds, 0x1000);
    for (int i = 0; i < 4; ++i)
        put32(dds, 0);
    // One 8-byte block per 4 x 4 pixels, all blocks alike: a side of 1024 gives 256 x 256 = 65536
    // blocks, or 524288 bytes.
    for (uint32_t block = 0; block < side / 4 * (side / 4); ++block)
        dds.insert(dds.end(), {0x00, 0xF8, 0x1F, 0x00, 0x1B, 0x6C, 0xB1, 0xE4});
    return dds;
}

void Measure(IGraphics* graphics, const char* what, const std::vector<uint8_t>& file, int loads)
{
    g_transfers = g_mipmap_builds = 0;
    size_t kept_bytes = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < loads; ++i) {
        core::ref_ptr<ITexture> texture = graphics->LoadTexture(
            reinterpret_cast<const char*>(file.data()), static_cast<int>(file.size()),
            TEXTURE_MIPMAP, nullptr);
        // A dynamic_cast to a reference throws std::bad_cast if the device returns another texture
        // type.
        auto& own = dynamic_cast<kernel_impl::CDx9IncTexture&>(*texture);
        // Uses capacity, not size, so all the memory the CPU copy holds is counted; only the last
        // load's figure gets printed.
        kept_bytes = own.GetGlTexture()->Pixels().capacity();
    }
    // Waits for the GPU, so uploads still queued count in the time.
    glFinish();
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count();
    // Totals are divided by the number of loads; for example, 220 transfers over 20 loads print as
    // 11.0.
    std::printf("%-34s %8.2f ms  %4.1f transfers  %4.1f mipmap builds  %8zu bytes CPU copy\n",
                what, ms / loads, static_cast<double>(g_transfers) / loads,
                static_cast<double>(g_mipmap_builds) / loads, kept_bytes);
}

} // namespace

int main(int argc, char** argv)
{
    // At least 1 load, so the means never divide by zero; a non-numeric argument makes atoi return
    // 0, which becomes 1.
    const int loads = argc > 1 ? std::max(std::atoi(argv[1]), 1) : 20;
    bench::CBenchScreen screen("texture load");
    IGraphics* graphics = screen.graphics();
    std::printf("per load, mean of %d loads\n", loads);
    Measure(graphics, "1024 x 1024 true colour, mipmaps", MakeTga(1024), loads);
    Measure(graphics, "1024 x 1024 DXT1, mipmaps", MakeDxt1(1024), loads);
    return 0;
}
